/*
 * Places the target again at each activation, if one is set.
 */
#include "game/parents/panel_jump_component.h"

#include "engine/ui/ui_element.h"

void PanelJumpComponent::OnEnable() {
    if (targetRectTransform) targetRectTransform->anchoredPosition.y = kJumpY;
}
