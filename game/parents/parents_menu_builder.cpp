/*
 * Builds the parents menu as a tree of objects in code and returns its controller, with the menu
 * still hidden. The controller is created before the content because the button callbacks capture
 * its pointer. Each layout holder gets two tabs, each paired with a content panel, and passes them
 * on as category data. Most clicks go to the controller, while the contact buttons go to a link
 * component on their own panel. Positions are offsets from an anchor, with y pointing up.
 */
#include "game/parents/parents_menu_builder.h"

#include "engine/render/sprites.h"
#include "game/audio/pointer_down_sound_controller.h"
#include "game/parents/application_version_component.h"
#include "game/parents/mail_and_link_component.h"
#include "game/parents/mute_music_button_component.h"
#include "game/parents/panel_jump_component.h"
#include "game/parents/parents_menu_component.h"
#include "game/parents/parents_texts.h"
#include "game/parents/platform_category_holder_component.h"
#include "game/parents/play_time_control_builder.h"
#include "game/screens/overlay_widgets.h"

namespace {

constexpr engine::Vec2 kCentre{0.5f, 0.5f};
// The positions below are worked out for this size: from the centre it reaches 750 units sideways
// and 480 up and down.
constexpr engine::Vec2 kPanelSize{1500.0f, 960.0f};
constexpr engine::Color kInk{0.2f, 0.24f, 0.32f, 1.0f};
constexpr engine::Color kSoftInk{0.36f, 0.42f, 0.5f, 1.0f};

// A round picture button with a caption under it.
engine::Button* CaptionedButton(engine::SceneObject* parent, const std::string& name,
                                const std::string& sprite, engine::Vec2 at, const std::string& caption) {
    engine::Button* b = overlay::PictureButton(parent, name, sprite, kCentre, at, {170, 170});
    // The caption's centre lies 125 units below the picture's. With half heights of 85 and 25,
    // that leaves a gap of 15.
    overlay::Label(parent, name + "Caption", caption, 36.0f, kInk, {at.x, at.y - 125.0f}, {360, 50}, true);
    return b;
}

// Creates a tab and its panel as siblings under the holder. The tab spans y 334 to 470 and the
// panel -430 to 310, so 24 units separate them.
CategoryData Tab(engine::SceneObject* holder, Category category, const char* title, float x) {
    engine::Button* b = overlay::PictureButton(holder, std::string(CategoryName(category)) + "Tab", "ui-tab",
                                               kCentre, {x, 402.0f}, {400, 136});
    // Lets the tab picture stretch to the full 400 by 136 instead of keeping its own proportions.
    b->Object().GetComponent<engine::UiImage>()->preserveAspect = false;
    overlay::Label(&b->Object(), "Title", title, 42.0f, kInk, {0, 4}, {400, 136}, true);
    engine::SceneObject* panel = overlay::Element(std::string(CategoryName(category)) + "Panel", holder,
                                                  kCentre, {0, -60}, {1400, 740});
    return {category, b, panel};
}

// Fills the first panel and hands the created music switch back through the reference, so the
// caller can store it in the holder.
void FillDearParents(engine::SceneObject* panel, ParentsMenuComponent* menu,
                     MuteMusicButtonComponent*& music) {
    // A width of 1000 centred on -160 covers x -660 to 340, which leaves the right side free for
    // the music and rate buttons at 560.
    overlay::Label(panel, "Title", parents_texts::kDearParentsTitle, 54.0f, kInk, {-160, 290}, {1000, 70},
                   true, engine::TextAlignH::Left);
    engine::Text* body = overlay::Label(panel, "Body", parents_texts::kDearParentsBody, 28.0f, kInk,
                                        {-160, 10}, {1000, 440}, false, engine::TextAlignH::Left);
    // Top alignment makes the text start under the title whatever its length.
    body->alignV = engine::TextAlignV::Top;

    // The music switch: a press flips it; its two pictures show the state.
    engine::SceneObject* switchObj = overlay::Element("MusicButton", panel, kCentre, {560, 170}, {170, 170});
    overlay::Image(switchObj, "", {0, 0, 0, 0}, false);  // catches presses over both pictures
    music = switchObj->AddComponent<MuteMusicButtonComponent>();
    switchObj->AddComponent<PointerDownSoundController>();
    engine::SceneObject* on = overlay::Stretched("OnIcon", switchObj);
    // Neither picture takes raycasts, so a press lands on the switch object that carries the
    // handler, whichever icon is showing.
    overlay::Image(on, "ui-button-music-on")->raycastTarget = false;
    engine::SceneObject* off = overlay::Stretched("OffIcon", switchObj);
    overlay::Image(off, "ui-button-music-off")->raycastTarget = false;
    // The switch tolerates missing icons until this point; its OnEnable sets the right one when
    // the menu is activated.
    music->onIcon = on;
    music->offIcon = off;
    music->onClickAction.Add([menu](bool muted) { menu->OnMusicButtonClicked(muted); });
    overlay::Label(panel, "MusicCaption", "Music", 36.0f, kInk, {560, 45}, {360, 50}, true);

    engine::Button* rate = CaptionedButton(panel, "RateButton", "ui-button-rate", {560, -150}, "Rate us");
    rate->onClick.Add([menu] { menu->OnRateUsButtonClicked(); });
    BuildPlayTimeControl(*panel);
}

void FillContactUs(engine::SceneObject* panel) {
    overlay::Label(panel, "Title", parents_texts::kContactTitle, 40.0f, kInk, {0, 300}, {1300, 60}, true);
    // The component sits on the panel that also parents the buttons, so the pointer captured by
    // their callbacks belongs to the same branch of the tree.
    auto* links = panel->AddComponent<MailAndLinkComponent>();
    CaptionedButton(panel, "WebsiteButton", "ui-button-web", {-400, 140}, "Our website")
        ->onClick.Add([links] { links->OpenWebsiteLink(); });
    CaptionedButton(panel, "PrivacyButton", "ui-button-privacy", {0, 140}, "Privacy policy")
        ->onClick.Add([links] { links->OpenPrivacyPolicy(); });
    CaptionedButton(panel, "MailButton", "ui-button-mail", {400, 140}, "Write to us")->onClick.Add([links] {
        links->OpenMail();
    });
    overlay::Label(panel, "Credits", parents_texts::Credits(), 24.0f, kSoftInk, {0, -190}, {1300, 300}, false,
                   engine::TextAlignH::Left);
}

PlatformCategoryHolderComponent* Holder(engine::SceneObject* panel, const char* name,
                                        ParentsMenuComponent* menu, bool withContent) {
    engine::SceneObject* obj = overlay::Stretched(name, panel);
    auto* holder = obj->AddComponent<PlatformCategoryHolderComponent>();
    // Such a holder has no tabs, category items or music switch, so code that uses it must accept
    // an empty list and an unset reference.
    if (!withContent) return holder;
    // Tabs 400 wide centred at -250 and 250 leave 100 units between them.
    CategoryData dear = Tab(obj, Category::DearParents, "Dear parents", -250.0f);
    CategoryData contact = Tab(obj, Category::ContactUs, "Contact us", 250.0f);
    dear.button->onClick.Add([menu] { menu->OnDearParentButtonClicked(); });
    contact.button->onClick.Add([menu] { menu->OnContactUsButtonClicked(); });
    MuteMusicButtonComponent* music = nullptr;
    FillDearParents(dear.panel.Get(), menu, music);
    FillContactUs(contact.panel.Get());
    holder->muteMusicButtonComponent = music;
    // Stored only after both panels are filled; the items keep references to the tab buttons and
    // panels, in the order in which they appear from left to right.
    holder->categoryDataItems = {dear, contact};
    return holder;
}

}  // namespace

// The whole menu hangs below the given parent. The caller gets a pointer to the controller, which
// belongs to its scene object.
ParentsMenuComponent* BuildParentsMenu(engine::SceneObject& parent) {
    engine::Runtime& rt = engine::Runtime::Current();
    engine::SceneObject* canvasObj = rt.CreateObject("ParentsMenuCanvas", &parent);
    canvasObj->AddComponent<engine::Canvas>()->sortingOrder = 20;

    engine::SceneObject* root = overlay::Stretched("ParentsMenu", canvasObj);
    overlay::Image(root, "", {0.1f, 0.14f, 0.22f, 0.6f}, false);  // dims the game and blocks its touches
    // The controller sits on the root, above everything its callbacks are attached to.
    auto* menu = root->AddComponent<ParentsMenuComponent>();
    menu->normalButtonSprite = engine::FindSprite("ui-tab");
    menu->highlightedButtonSprite = engine::FindSprite("ui-tab-highlighted");

    // Only the content is fitted to the safe area; the dimming image stays on the root and still
    // covers the full canvas.
    engine::SceneObject* safe = overlay::Stretched("SafeArea", root);
    safe->AddComponent<engine::SafeAreaFitter>();
    engine::SceneObject* panel = overlay::Element("Panel", safe, kCentre, {0, -20}, kPanelSize);
    overlay::Image(panel, "ui-panel", {1, 1, 1, 1}, false);
    // Laid out for 16:9; squarer screens (4:3 has 1440 units of width) get it a little smaller. The
    // margin holds the close button, which stands 35 units out of the panel's corner.
    panel->AddComponent<engine::UiFitInParent>()->margin = 45.0f;

    // Only the Android layout is filled: the other family's holder stays empty and hidden.
    menu->androidCategoryHolder = Holder(panel, "AndroidCategoryHolder", menu, true);
    menu->iosCategoryHolder = Holder(panel, "IosCategoryHolder", menu, false);

    // Anchored to the panel's top right corner: half of 130 is 65, and 30 of that is taken back
    // inwards, which gives the 35 units of overhang.
    engine::Button* close =
        overlay::PictureButton(panel, "Close", "ui-button-close", {1.0f, 1.0f}, {-30.0f, -30.0f}, {130, 130});
    close->onClick.Add([menu] { menu->Close(); });

    auto* version = panel->AddComponent<ApplicationVersionComponent>();
    // The label starts empty and is handed to the version component as its target. It spans x 280
    // to 680 and y -425 to -385, inside the panel's lower right corner.
    version->targetText = overlay::Label(panel, "Version", "", 26.0f, kSoftInk, {480, -405}, {400, 40}, false,
                                         engine::TextAlignH::Right);
    // Hidden last, once everything is attached. Activating the root later triggers the OnEnable of
    // components such as the music switch.
    root->SetActive(false);
    return menu;
}
