#pragma once

// The screen-space interface: canvases, laid-out elements, widgets and the event system.
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dev_label.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/invisible_raycast_target.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/safe_area_fitter.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_fit_in_parent.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_placement.h"
#include "engine/ui/ui_system.h"
