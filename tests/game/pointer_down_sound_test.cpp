#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_element.h"
#include "game/audio/audio_manager.h"
#include "game/audio/pointer_down_sound_controller.h"
#include "game/screens/overlay_widgets.h"
#include "tests/game/game_fixture.h"

namespace {

// A canvas with the overlay's picture buttons (each clicks through a PointerDownSoundController),
// an event system and the audio manager with clips for the click sounds.
class PointerDownSoundTest : public GameFixture {
  protected:
    PointerDownSoundTest() {
        FakeClips({"buttonClick", "click1"});
        rt.SetScreenSize(1280, 720);
        rt.RegisterScene("S", [this](engine::Scene&) {
            rt.CreateObject("Audio")->AddComponent<AudioManager>();
            engine::SceneObject* canvas = rt.CreateObject("Canvas");
            canvas->AddComponent<engine::Canvas>();
            plain = overlay::PictureButton(canvas, "Plain", "", {0.5f, 0.5f}, {-300, 0}, {200, 200}, "");
            keypad =
                overlay::PictureButton(canvas, "Key", "", {0.5f, 0.5f}, {300, 0}, {200, 200}, "keypadClick");
            rt.CreateObject("EventSystem")->AddComponent<engine::EventSystem>();
        });
        rt.LoadSceneNow("S");
        Frames(1);
    }
    // Presses the mouse at a screen point and keeps it down for `frames` frames.
    void PressAt(engine::Vec2 p, int frames = 1) {
        engine::InputFrame in;
        in.mousePosition = p;
        in.mouseDown = in.mouseHeld = true;
        rt.Frame(1.0 / 60, in);
        in.mouseDown = false;
        for (int i = 1; i < frames; ++i) rt.Frame(1.0 / 60, in);
    }
    void Release(engine::Vec2 p) {
        engine::InputFrame in;
        in.mousePosition = p;
        in.mouseUp = true;
        rt.Frame(1.0 / 60, in);
    }
    static engine::Vec2 Centre(engine::Button* b) {
        return b->Object().GetComponent<engine::UiElement>()->ScreenRect().Center();
    }
    bool Playing(const char* key) { return AudioManager::Instance()->findSound(key)->source->IsPlaying(); }

    engine::Button* plain = nullptr;
    engine::Button* keypad = nullptr;
};

}  // namespace

// The click sounds when the press starts, before any release; an empty key means "uiButtonClick".
TEST_F(PointerDownSoundTest, PressStartsTheButtonsOwnSoundOrTheDefault) {
    PressAt(Centre(plain));
    EXPECT_TRUE(Playing("uiButtonClick"));
    EXPECT_FALSE(Playing("keypadClick"));
    Release(Centre(plain));
    PressAt(Centre(keypad));
    EXPECT_TRUE(Playing("keypadClick"));
}

TEST_F(PointerDownSoundTest, AButtonThatTakesNoPressesStaysSilent) {
    plain->interactable = false;
    PressAt(Centre(plain));
    EXPECT_FALSE(Playing("uiButtonClick"));
}
