/*
 * Queues a developer label by passing it unchanged to the UiSystem.
 */
#include "engine/ui/dev_label.h"

#include "engine/ui/ui_system.h"

namespace engine {

void DevLabel::Draw(Rect rect, const std::string& text, int fontSize) {
    UiSystem::Get().AddLabel(rect, text, fontSize);
}

}  // namespace engine
