/// The GUI's widgets, text and fonts.
#include "platform/gui/gui.h"

#include "platform/assets/texture.h"
#include "platform/core/text.h"
#include "platform/gui/text_layout.h"
#include "platform/gui/virtual_canvas.h"
#include "platform/input/input.h"
#include "platform/render/display.h"
#include "support/engine_test.h"
#include "support/gui_probe.h"

namespace Tervane {
namespace {

using namespace GuiProbe;
using testing::ElementsAre;

// Forwards OnGui to a function that can be swapped, so one component serves a whole test. Calling
// an empty std::function throws, so draw has to be set before a frame draws the GUI.
class Drawer : public Component {
public:
    std::function<void(Gui&)> draw;

    void OnGui() override { draw(The<Gui>()); }
};

class GuiTest : public EngineTest {
protected:
    /// Draws this in every frame from now on, and runs one.
    void Show(std::function<void(Gui&)> draw) {
        _drawer.draw = std::move(draw);
        The<Gui>().recordTexts = true;
        RunFrames();
    }

    /// Each step is followed by a frame.
    void Drag(int finger, std::initializer_list<Vec2> path) {
        // Pressing a finger that is already down moves it. The frame after each point lets the GUI
        // see the points one by one.
        for (const Vec2 point : path) {
            Press(finger, point);
            RunFrames();
        }
        Lift(finger);
        RunFrames();
    }

    static const DrawList& List() { return The<Gui>().GetDrawList(); }

    // Measures in screen pixels, after the matrix. With nothing drawn the corners keep their
    // starting values and the size comes out negative.
    static Rect DrawnBounds() {
        Vec2 low(1e9f), high(-1e9f);
        for (const GuiVertex& vertex : List().vertices) {
            low = glm::min(low, vertex.position);
            high = glm::max(high, vertex.position);
        }
        return {low.x, low.y, high.x - low.x, high.y - low.y};
    }

private:
    Drawer& _drawer = The<Scene>().CreateObject("Drawer").AddComponent<Drawer>();
};

TEST_F(GuiTest, ButtonFiresOnlyWhenLiftedWhereThePressBegan) {
    int fired = 0;
    Show([&](Gui& gui) {
        // Under this scale the button covers pixels 100 to 300 across and 100 to 140 down. The
        // point {60, 60} would lie inside the unscaled rectangle, so it also tells whether presses
        // go through the matrix.
        gui.matrix = GuiMatrix::Scale(2.0f);
        fired += gui.Button({50, 50, 100, 20}, "Go");
        EXPECT_FALSE(gui.Button({50, 50, 100, 20}, "Covering"));
    });
    const Vec2 inside{200, 120}, outside{60, 60};

    Drag(0, {inside, outside});
    Drag(0, {outside, inside});
    EXPECT_EQ(fired, 0);

    Press(1, outside);
    // The finger leaves the button and comes back before it lifts, which still counts. Finger 1
    // stays down outside throughout.
    Drag(0, {inside, outside, inside});
    EXPECT_EQ(fired, 1) << "with another finger down";

    Click("Go");
    RunFrames(2);
    EXPECT_EQ(fired, 2) << "a click within one frame";

    Press(0, inside);
    RunFrames();
    // This ends the press over the button without a lift, so it must not fire.
    The<Input>().ReleaseAll();
    RunFrames();
    The<Display>().cursorLocked = true;
    Click("Go");
    RunFrames();
    EXPECT_EQ(fired, 2) << "after a lost focus, and under a locked cursor";
}

TEST_F(GuiTest, PressThatOpensAScreenDoesNotFireItsButton) {
    bool opened = false;
    Show([&](Gui& gui) {
        if (opened) {
            EXPECT_FALSE(gui.Button({0, 0, 100, 100}, "Next"));
        } else {
            opened = gui.TakePress({0, 0, 100, 100});
        }
    });
    // The first frame takes the press and sets opened, the second shows the button under the
    // finger that is still down, and then the finger lifts. The button did not see the press
    // begin, so it must stay quiet.
    Drag(0, {{50, 50}, {50, 50}});
    EXPECT_TRUE(opened);
}

TEST_F(GuiTest, ScrollViewTakesWheelDragAndBarAndClipsItsRows) {
    Vec2 scroll{0.0f};
    std::vector<int> chosen;
    Show([&](Gui& gui) {
        // 100 of the content's 400 pixels show, so scroll.y runs from 0 to 300. Row 2, from 80 to
        // 120, is cut by the lower edge.
        gui.BeginScrollView({100, 100, 200, 100}, scroll, {180, 400});
        for (int row = 0; row < 10; ++row) {
            if (gui.Button({0, row * 40.0f, 180, 40}, std::to_string(row))) chosen.push_back(row);
        }
        gui.EndScrollView();
    });
    EXPECT_THAT(Texts(), ElementsAre("0", "1", "2"));

    Tap(Vec2{150, 210});  // Row 2 reaches here, but out of sight.
    // The content follows the finger from 190 up to 130, which is 60 pixels. The press began on
    // row 2, but a drag this long must not choose it.
    Drag(0, {{150, 190}, {150, 170}, {150, 130}});
    EXPECT_FLOAT_EQ(scroll.y, 60.0f);
    EXPECT_EQ(DrawnBounds().YMax(), 200.0f);
    // With 60 scrolled away, 170 on the screen is 130 in the content, on row 3. A slip of 3 pixels
    // is still a click.
    Drag(0, {{150, 170}, {150, 173}});
    EXPECT_THAT(chosen, ElementsAre(3));

    MoveMouse({150, 150});
    The<Input>().CurrentMouse()->Turn(5.0f);
    RunFrames();
    EXPECT_EQ(scroll.y, 0.0f);

    // The thumb is 100 * 100 / 400 = 25 pixels high and has 75 to travel, so a pixel is worth 300
    // / 75 = 4, and 25 pixels scroll by 100.
    Drag(0, {{295, 105}, {295, 130}});
    EXPECT_FLOAT_EQ(scroll.y, 100.0f);
    Drag(0, {{295, 199}});
    EXPECT_FLOAT_EQ(scroll.y, 300.0f);
}

TEST_F(GuiTest, TextFieldEditsCharactersNotBytes) {
    std::string text = "Ян";
    Show([&](Gui& gui) { gui.TextField("Name", {0, 0, 300, 30}, text, 8); });
    EXPECT_TRUE(The<Input>().wantsTextInput);
    Keyboard& keyboard = *The<Input>().CurrentKeyboard();
    const auto edited = [&] {
        RunFrames();
        return text;
    };

    // This gives "Янка" without the line break. Left and Backspace then take out the "к", Home and
    // Delete the "Я", and "Ан" goes in front of the "на" that is left.
    keyboard.Type("ка\n");
    keyboard.Tap(Key::Left);
    keyboard.Tap(Key::Backspace);
    keyboard.Tap(Key::Home);
    keyboard.Tap(Key::Delete);
    keyboard.Type("Ан");
    EXPECT_EQ(edited(), "Анна");

    Click(Vec2{250, 15});
    RunFrames();
    // The limit of 8 counts characters: 4 are there, so 4 more fit, although the result takes 12
    // bytes in UTF-8.
    keyboard.Type(" Smith");
    EXPECT_EQ(edited(), "Анна Smi");

    keyboard.Set(Key::LeftControl, true);
    // With Control held, Backspace removes the word "Smi", A and X cut the remaining "Анна ", and
    // the two pastes make 10 characters, of which 8 are kept.
    for (const Key key : {Key::Backspace, Key::A, Key::X, Key::V, Key::V}) keyboard.Tap(key);
    EXPECT_EQ(edited(), "Анна Анн");

    Show([](Gui&) {});
    EXPECT_FALSE(The<Input>().wantsTextInput);
}

TEST_F(GuiTest, EveryStyleHasTheGamesCharacters) {
    for (const FontStyle style : {FontStyle::Normal, FontStyle::Bold, FontStyle::Italic, FontStyle::BoldItalic}) {
        // The view leaves out the literal's terminating zero, which a loop over the array itself
        // would test as a character.
        for (const char32_t character : std::u32string_view(U"AzЁяéä◀▶✓←→↑↓‹›•—–")) {
            EXPECT_TRUE(The<Gui>().GetFont().HasGlyph(character, style)) << EncodeUtf8({&character, 1});
        }
    }
}

TEST_F(GuiTest, MissingOrCutFontIsReportedOnceAndTheFallbackDraws) {
    RemoveResource("Fonts/Roboto-Regular.ttf");
    Show([](Gui& gui) { gui.Label({0, 0, 100, 20}, "abc"); });
    EXPECT_THAT(Errors(), ElementsAre(testing::HasSubstr("Roboto-Regular")));
    EXPECT_FALSE(List().vertices.empty());

    const std::string bold = ReadWhole(options.folders.resources / "Fonts/Roboto-Bold.ttf").value();
    // A file that is present but cut short has to lead to the fallback just as a missing one does.
    WriteResource("Fonts/Roboto-Bold.ttf", bold.substr(0, bold.size() / 2));
    Restart();
    EXPECT_TRUE(The<Gui>().GetFont().HasGlyph(U'z', FontStyle::Bold));
    EXPECT_THAT(Errors(), ElementsAre(testing::HasSubstr("Roboto-Regular"), testing::HasSubstr("Roboto-Bold")));
}

TEST_F(GuiTest, TextIsNarrowedOrWrappedToFit) {
    Font& font = The<Gui>().GetFont();
    const std::u32string_view text = U"one two three";
    const float width = TextWidth(font, text, FontStyle::Normal) * GuiSkin::Label.fontSize;

    const auto oneLine = LayOutText(font, text, {0, 0, width * 0.9f, 20}, GuiSkin::Label, 1.0f);
    ASSERT_EQ(oneLine.size(), 1u);
    EXPECT_NEAR(oneLine[0].narrowing, 0.9f, 1e-3f);

    // The taller box has room for a second line, so the text breaks between words, and the space
    // at the break does not start the new line.
    const auto twoLines = LayOutText(font, text, {0, 0, width * 0.9f, 60}, GuiSkin::Label, 1.0f);
    ASSERT_EQ(twoLines.size(), 2u);
    EXPECT_TRUE(twoLines[1].characters == U"three");
}

TEST_F(GuiTest, GlyphsLandTexelOnPixelAndShareTheirPanelsBatch) {
    Show([](Gui& gui) {
        gui.matrix = GuiMatrix::Scale(1.37f);
        gui.Box({10.3f, 10.6f, 200, 40}, "Привет");
        gui.Button({10, 60, 200, 40}, "Hello");
    });
    ASSERT_EQ(List().batches.size(), 1u);

    // The last four vertices are the quad of the last letter of "Hello". Corners 0 and 2 are
    // opposite, so their difference is its size, in texels by uv and in pixels by position.
    const GuiVertex* glyph = &List().vertices.back() - 3;
    EXPECT_EQ(glyph[0].position, glm::round(glyph[0].position));
    EXPECT_EQ((glyph[2].uv - glyph[0].uv) * float(List().batches[0].texture->Width()),
              glyph[2].position - glyph[0].position);
}

TEST_F(GuiTest, SizesNoLongerShownDoNotSplitTheBatch) {
    float size = 150.0f;
    Show([&](Gui& gui) { gui.Label({0, 0, 1280, 720}, "WMQ", GuiSkin::Label.WithFont(size, FontStyle::Bold)); });
    // Holding the page keeps its address from being reused, so the comparison at the end cannot
    // mistake a new texture for it.
    const std::shared_ptr<Texture> firstPage = List().batches.at(0).texture;
    for (; size < 200.0f; ++size) {
        RunFrames(2);
        ASSERT_EQ(List().batches.size(), 1u) << size;
    }
    EXPECT_NE(List().batches[0].texture, firstPage);
}

TEST_F(GuiTest, PicturesStandUprightCropToCoverAndTurnClockwise) {
    const auto wide = std::make_shared<Texture>(40, 10);
    // The texture is 4 times as wide as high and the rectangle twice, so half of the width is
    // shown: u from 0.25 to 0.75. The top vertex has v = 1.
    Show([&](Gui& gui) { gui.DrawTexture({0, 0, 100, 50}, wide, ScaleMode::Cover); });
    EXPECT_EQ(List().vertices[0].uv, Vec2(0.25f, 1.0f));
    EXPECT_EQ(List().vertices[2].uv, Vec2(0.75f, 0.0f));

    Show([&](Gui& gui) {
        // The pivot lands on pixel {200, 200}. Turned clockwise, the 50 units above it point
        // right, over 100 pixels from 200 to 300; the other way they would reach from 100 to 200.
        gui.matrix = GuiMatrix::Scale(2.0f).RotateAroundVirtualPivot(90.0f, {100, 100});
        gui.DrawTexture({99, 50, 2, 50}, wide);  // Points up from the pivot.
    });
    EXPECT_NEAR(DrawnBounds().x, 200.0f, 0.01f);
    EXPECT_NEAR(DrawnBounds().XMax(), 300.0f, 0.01f);
}

TEST(VirtualCanvasTest, ScalesWithinItsLimits) {
    // From 720 to 1080 the height grows 1.5 times and sets the scale, though the width doubles.
    // Heights of 480 and 2160 would give 0.67 and 3, which are held to 0.75 and 2.8.
    const std::pair<Vec2, float> cases[] = {
        {{1200, 720}, 1.0f}, {{2400, 1080}, 1.5f}, {{800, 480}, 0.75f}, {{3840, 2160}, 2.8f}};
    for (const auto& [screen, scale] : cases) {
        const VirtualCanvas canvas = VirtualCanvas::Fit(StageCanvasDesign, screen);
        EXPECT_FLOAT_EQ(canvas.scale, scale);
        // Pointer y counts from the bottom and canvas y from the top, so the pointer's {width, 0}
        // is the canvas's far corner: {1600, 720} for the second case.
        EXPECT_NEAR(distance(canvas.FromPointer({screen.x, 0.0f}), screen / scale), 0.0f, 1e-3f);
    }
}

}  // namespace
}  // namespace Tervane
