#pragma once

namespace webapp {

// Fills the current runtime's Platform for the browser: the data folder "/data" (kept in the
// browser's IndexedDB by the page, copied there after every file written), the asset folder
// "/assets" (downloaded by the page before the game starts), links in a new tab, text with
// stb_truetype and the game's font from the assets, and notifications and the store's review that
// report they are not available here.
void SetUpWebPlatform();

}  // namespace webapp
