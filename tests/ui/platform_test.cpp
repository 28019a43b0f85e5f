/*
 * Tests the platform layer from scripted or SDL input to editor events, and from the 800 x 600
 * display to screenshots or a scaled window. The headless tests pull events one at a time with
 * next_event and read back the PNG files that shot lines and shutdown write. The fit tests check
 * the window arithmetic alone, and the SDL tests then check the same mapping through a real event
 * queue on SDL's dummy driver. Event order matters throughout, because the mouse position and the
 * held buttons carry over from one event to the next.
 */
#include "editor/ui/platform/platform.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>

#include "editor/ui/platform/display_fit.h"
#include "editor/ui/platform/platform_backends.h"

#if VORLEX_HAVE_SDL2
#include <SDL.h>
#endif

#if VORLEX_HAVE_PNG
#include <png.h>
#endif

using namespace vorlex::ui;

namespace {

// Reads a PNG as RGB; empty when it cannot be read.
struct RgbImage {
    int width = 0, height = 0;
    // Three bytes a pixel, rows from the top with no padding between them.
    std::vector<uint8_t> rgb;
    // Does no range check, so the tests assert the picture's size before they look at a pixel. In
    // a picture 800 wide, (10, 20) starts at byte (20 * 800 + 10) * 3 = 48030.
    Rgb at(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * width + x) * 3;
        return Rgb{rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

// The result is filled in only after the whole file has been decoded, so a failure at either step
// gives width 0 and no bytes. The tests use that to show that a file does not exist.
RgbImage read_png(const std::string& path) {
    RgbImage out;
#if VORLEX_HAVE_PNG
    png_image image;
    // libpng's simplified reader wants the structure zeroed and its version set before the first
    // call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return out;
    // Asking for RGB makes libpng convert whatever the file holds. It has to be set before
    // PNG_IMAGE_SIZE, which works out the buffer from the format and the picture's size.
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means tightly packed rows, which is the layout that RgbImage::at counts
    // on.
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return out;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.rgb = std::move(rgb);
#else
    (void)path;
#endif
    return out;
}

bool same(Rgb a, Rgb b) { return a.red == b.red && a.green == b.green && a.blue == b.blue; }

std::vector<ScriptEvent> script_of(const std::string& text) {
    std::vector<ScriptEvent> events;
    std::string error;
    // A parse error is recorded as a failure but does not stop the test: the fatal ASSERT macros
    // cannot be used in a function that returns a value. The caller then goes on with whatever
    // events were parsed.
    EXPECT_TRUE(parse_event_script(text, events, error)) << error;
    return events;
}

// Paints a small recognisable picture: index 0 black, a 2 x 1 block of
// index 7 at (10, 20), index 255 at the last pixel.
void paint(Surface& display) {
    const Rgb colours[] = {{0, 0, 0}, {200, 100, 50}, {1, 2, 3}};
    // The arguments are the colours, how many, and the index of the first. Loading single entries
    // puts the three colours at 0, 7 and 255 and leaves the rest of the palette alone.
    display.set_palette(&colours[0], 1, 0);
    display.set_palette(&colours[1], 1, 7);
    display.set_palette(&colours[2], 1, 255);
    display.realize_palette(256, 0);
    // Right and bottom are excluded, so this sets (10, 20) and (11, 20) and nothing else. The
    // tests probe (12, 20) and (10, 21) to catch a block that is one pixel too large.
    fill_rect(display, Rect{10, 20, 12, 21}, 7);
    display.set_pixel(799, 599, 255);
}

// Sets or unsets environment variables for the length of a scope and puts the former values back,
// also when an ASSERT or a skip leaves the test early. It must be a named local, since a temporary
// would restore them at once. List a name once per guard: a second entry would save the value that
// the first had just set.
class EnvironmentGuard {
public:
    explicit EnvironmentGuard(std::initializer_list<std::pair<const char*, const char*>> values) {
        for (const auto& [name, value] : values) {
            const char* old = std::getenv(name);
            // The old value is copied before setenv runs, because the pointer from getenv may not
            // survive a change to the environment. An empty optional means that the variable was
            // not set, which is different from set to an empty string.
            saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
            // A null value asks for the variable to be removed.
            if (value)
                setenv(name, value, 1);
            else
                unsetenv(name);
        }
    }
    ~EnvironmentGuard() {
        for (const auto& [name, old] : saved_) {
            if (old)
                setenv(name.c_str(), old->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

std::string temp_path(const char* name) { return ::testing::TempDir() + "/platform_test_" + name; }

}  // namespace

TEST(HeadlessPlatformTest, RunsAScriptAndWritesScreenshots) {
    const std::string mid = temp_path("mid.png"), end = temp_path("end.png");
    // Files left by an earlier run would pass for new ones, so both go before the platform opens.
    std::remove(mid.c_str());
    std::remove(end.c_str());
    // The second argument is where shutdown writes the final picture. The script has four lines
    // but gives four events in a different way: the shot gives none, and the click gives a press
    // and a release.
    auto platform = open_headless_platform(script_of("move 30 40\nshot " + mid + "\nclick 551 527\nkey 0x3c00\n"), end);
    ASSERT_TRUE(platform);
    EXPECT_EQ(platform->display().width(), 800);
    EXPECT_EQ(platform->display().height(), 600);
    int x = -1, y = -1;
    platform->mouse_position(x, y);
    EXPECT_EQ(x, 0);  // before any event
    EXPECT_EQ(y, 0);

    // The picture has to be painted before the second next_event, since that is the call that
    // reaches the shot line and saves the display.
    paint(platform->display());
    Event e = platform->next_event();
    EXPECT_EQ(e.what, event_mouse_move);
    platform->mouse_position(x, y);
    EXPECT_EQ(x, 30);
    EXPECT_EQ(y, 40);

    // The shot line writes the picture as it is now, then the click follows.
    e = platform->next_event();
    EXPECT_EQ(e.what, event_mouse_down);
    EXPECT_EQ(e.message, mouse_left);
    // The modifiers describe the state after the event: the press already shows its button as
    // held, and the release below shows 0.
    EXPECT_EQ(e.modifiers, modifier_left_button);
    platform->mouse_position(x, y);
    EXPECT_EQ(x, 551);
    EXPECT_EQ(y, 527);
    const RgbImage shot = read_png(mid);
    ASSERT_EQ(shot.width, 800);
    ASSERT_EQ(shot.height, 600);
    EXPECT_TRUE(same(shot.at(10, 20), Rgb{200, 100, 50}));
    EXPECT_TRUE(same(shot.at(11, 20), Rgb{200, 100, 50}));
    EXPECT_TRUE(same(shot.at(12, 20), Rgb{0, 0, 0}));
    EXPECT_TRUE(same(shot.at(10, 21), Rgb{0, 0, 0}));
    EXPECT_TRUE(same(shot.at(799, 599), Rgb{1, 2, 3}));

    e = platform->next_event();
    EXPECT_EQ(e.what, event_mouse_up);
    EXPECT_EQ(e.modifiers, 0u);
    e = platform->next_event();
    EXPECT_EQ(key_code_of(e), 0x3C00);

    // Shutdown writes the final picture, once.
    fill_rect(platform->display(), Rect{0, 0, 1, 1}, 7);
    platform->shutdown();
    const RgbImage last = read_png(end);
    ASSERT_EQ(last.width, 800);
    EXPECT_TRUE(same(last.at(0, 0), Rgb{200, 100, 50}));
    EXPECT_TRUE(same(last.at(1, 0), Rgb{0, 0, 0}));
    // With the file removed, a second shutdown that wrote again would bring it back, and the read
    // below would find it.
    std::remove(end.c_str());
    platform->shutdown();
    EXPECT_TRUE(read_png(end).rgb.empty());
    std::remove(mid.c_str());
}

TEST(HeadlessPlatformTest, ScriptUsedUpIsReportedAndOnlyShutdownWritesTheScreenshot) {
    const std::string end = temp_path("used_up.png");
    std::remove(end.c_str());
    auto platform = open_headless_platform(script_of("key 1\n"), end);
    // Painted before the script runs out, so the picture read after shutdown must show this block.
    paint(platform->display());
    EXPECT_EQ(key_code_of(platform->next_event()), 1);
    // The end is reported on every later call; the caller decides what it means.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(platform->next_event().what, event_script_ended) << i;
    // No file may exist yet, although the end of the script has been reported three times.
    EXPECT_TRUE(read_png(end).rgb.empty()) << "the screenshot was written before shutdown";
    platform->shutdown();
    const RgbImage shot = read_png(end);
    ASSERT_EQ(shot.width, 800);
    EXPECT_TRUE(same(shot.at(10, 20), Rgb{200, 100, 50}));
    std::remove(end.c_str());
}

TEST(PlatformTest, AnEventPutBackComesNextAndOnce) {
    auto platform = open_headless_platform(script_of("key 1\nkey 2\n"), "");
    EXPECT_EQ(key_code_of(platform->next_event()), 1);
    Event quit;
    quit.what = event_quit;
    // The event is put back while key 2 is still waiting in the script. It must come first without
    // using up key 2, and must not come a second time.
    platform->put_back(quit);
    EXPECT_EQ(platform->next_event().what, event_quit);
    EXPECT_EQ(key_code_of(platform->next_event()), 2);
    EXPECT_EQ(platform->next_event().what, event_script_ended);
}

TEST(HeadlessPlatformTest, UnwritableShotIsReportedAndTheScriptGoesOn) {
    auto platform = open_headless_platform(script_of("shot /nonexistent-folder/x.png\nkey 5\n"), "");
    ::testing::internal::CaptureStderr();
    // One call passes over the failed shot and returns the key behind it. Capturing surrounds just
    // this call, so the text checked below comes from it.
    const Event e = platform->next_event();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(key_code_of(e), 5);
    EXPECT_NE(err.find("screenshot not written"), std::string::npos) << err;
}

// Taking 0 as visible and -1 as the hidden start, the count here runs 0, -1, -2, -1, 0. Nested
// code can therefore hide and show the mouse in pairs without revealing it too early.
TEST(PlatformTest, MouseVisibilityIsCounted) {
    auto platform = open_headless_platform({}, "");
    EXPECT_FALSE(platform->mouse_visible());
    platform->show_mouse();
    EXPECT_TRUE(platform->mouse_visible());
    platform->hide_mouse();
    platform->hide_mouse();
    platform->show_mouse();
    EXPECT_FALSE(platform->mouse_visible());  // two hides need two shows
    platform->show_mouse();
    EXPECT_TRUE(platform->mouse_visible());
}

TEST(PlatformTest, OpenPlatformReadsTheEnvironment) {
    const std::string script = temp_path("script.txt");
    {
        // The inner block closes the stream, which flushes the text to disk before open_platform
        // reads it.
        std::ofstream out(script);
        out << "key 0x011b\n# comment\nmove 1 2 3\n";
    }
    struct Case {
        const char* name;
        const char* backend;
        // Null leaves VORLEX_EVENTS unset and "" sets it to an empty string. Both must open a
        // headless platform with no script.
        const char* events;
        const char* error_part;  // null: opens
    };
    const Case cases[] = {
        {"bad script line", "headless", script.c_str(), "line 3: move 1 2 3: unexpected '3'"},
        {"missing script", "headless", "/nonexistent/events.txt",
         "cannot read the event script /nonexistent/events.txt"},
        {"unknown backend", "curses", nullptr, "unknown VORLEX_BACKEND 'curses'"},
        {"headless without a script", "headless", nullptr, nullptr},
        {"headless with an empty name", "headless", "", nullptr},
    };
    for (const Case& c : cases) {
        // The guard lives for one pass of the loop, so a case cannot inherit the settings of the
        // one before. VORLEX_SCREENSHOT is removed so that a value from the caller's shell cannot
        // make the test write a picture.
        EnvironmentGuard env(
            {{"VORLEX_BACKEND", c.backend}, {"VORLEX_EVENTS", c.events}, {"VORLEX_SCREENSHOT", nullptr}});
        std::string error;
        auto platform = open_platform("vorlex test", error);
        if (c.error_part) {
            EXPECT_FALSE(platform) << c.name;
            EXPECT_NE(error.find(c.error_part), std::string::npos) << c.name << ": " << error;
        } else {
            ASSERT_TRUE(platform) << c.name << ": " << error;
            // No window, but the title is kept for whoever asks.
            EXPECT_EQ(platform->title(), "vorlex test") << c.name;
        }
    }
    std::remove(script.c_str());
}

TEST(DisplayFitTest, TheLargestWholeScaleThatFitsCentredWithBorders) {
    struct Case {
        int width, height;
        int scale, left, top;
    };
    // The scale is the smaller of width / 800 and height / 600 in whole numbers, but at least 1,
    // and a border is half of what is left over, but at least 0. For 2560 x 1440 that is the
    // smaller of 3 and 2, so 2, with (2560 - 1600) / 2 = 480 on the left and (1440 - 1200) / 2 =
    // 120 on top. One pixel short of 1600 drops the scale to 1, and the odd remainder of 799
    // rounds down to 399.
    const Case cases[] = {
        {800, 600, 1, 0, 0},       {1600, 1200, 2, 0, 0},     {1700, 1250, 2, 50, 25},   {1599, 1200, 1, 399, 300},
        {799, 600, 1, 0, 0},       {100, 50, 1, 0, 0},  // never below 1, never off the top left
        {2560, 1440, 2, 480, 120}, {1920, 1080, 1, 560, 240}, {3840, 2160, 3, 720, 180}, {2400, 1800, 3, 0, 0},
        {0, 0, 1, 0, 0},
    };
    for (const Case& c : cases) {
        const DisplayFit fit = fit_display(c.width, c.height);
        EXPECT_EQ(fit.scale, c.scale) << c.width << "x" << c.height;
        EXPECT_EQ(fit.left, c.left) << c.width << "x" << c.height;
        EXPECT_EQ(fit.top, c.top) << c.width << "x" << c.height;
    }
}

TEST(DisplayFitTest, WindowPointsMapBackToDisplayPixelsAndTheBorderIsNoPixel) {
    const DisplayFit scaled = fit_display(1700, 1250);  // 2x at (50, 25)
    const DisplayFit plain = fit_display(800, 600);
    struct Case {
        const char* name;
        // Refers to one of the two fits above, which outlive the table.
        const DisplayFit& fit;
        int window_x, window_y;
        bool on_picture;
        int x, y;
    };
    // Going back means taking off the border, dividing by the scale and clamping to 0..799 and
    // 0..599. For (49, 300) the y is (300 - 25) / 2 = 137. The x is -1 before the division, and -1
    // / 2 is 0 in C++, so the border has to be told from the picture before dividing. On the
    // right, (1650 - 50) / 2 = 800 is clamped to 799.
    const Case cases[] = {
        {"the first pixel", scaled, 50, 25, true, 0, 0},
        {"its second window pixel", scaled, 51, 26, true, 0, 0},
        {"the next display pixel", scaled, 52, 27, true, 1, 1},
        {"the last pixel", scaled, 50 + 1599, 25 + 1199, true, 799, 599},
        {"the Exit button", scaled, 50 + 2 * 20, 25 + 2 * 565, true, 20, 565},
        {"just left of the picture", scaled, 49, 300, false, 0, 137},
        {"just above it", scaled, 300, 24, false, 125, 0},
        {"just right of it", scaled, 1650, 300, false, 799, 137},
        {"just below it", scaled, 300, 1225, false, 125, 599},
        {"the window's corner", scaled, 0, 0, false, 0, 0},
        {"outside the window", scaled, -30, 5000, false, 0, 599},
        {"unscaled", plain, 123, 456, true, 123, 456},
        {"unscaled, past the edge", plain, 800, 600, false, 799, 599},
    };
    for (const Case& c : cases) {
        // Starting from -1, which no case expects, shows that display_point fills in both
        // coordinates even when it answers false.
        int x = -1, y = -1;
        EXPECT_EQ(display_point(c.fit, c.window_x, c.window_y, x, y), c.on_picture) << c.name;
        EXPECT_EQ(x, c.x) << c.name;
        EXPECT_EQ(y, c.y) << c.name;
    }
}

TEST(DisplayFitTest, ANewWindowOpensTwiceAsLargeWhereTheDesktopHasRoom) {
    struct Case {
        int width, height, scale;
    };
    // The scale is 2 from 1600 x 1200 upwards and 1 below that in either direction. It stops at 2:
    // a desktop of 3840 x 2160 has room for 3, as the fit test shows, but still opens at 2. A
    // desktop smaller than the display gets 1.
    const Case cases[] = {{1024, 768, 1},  {1920, 1080, 1}, {1600, 1200, 2}, {1600, 1199, 1},
                          {2560, 1440, 2}, {3840, 2160, 2}, {640, 480, 1}};
    for (const Case& c : cases) EXPECT_EQ(opening_scale(c.width, c.height), c.scale) << c.width << "x" << c.height;
}

TEST(SdlPlatformTest, ScriptEventsComeFirstAndPresentShowsTheDisplay) {
    // SDL's own window-less driver, display server or not, so the test runs
    // alike everywhere; the real window has its own test under a virtual display.
    EnvironmentGuard env({{"SDL_VIDEODRIVER", "dummy"}});
    std::string error;
    auto platform = open_sdl_platform("vorlex test", script_of("key 0x3062\nmove 5 6\n"), error);
    // An SDL that will not start is a matter of the machine and not of the editor, so the test is
    // skipped and not failed.
    if (!platform) {
        GTEST_SKIP() << "SDL cannot start here: " << error;
    }
    EXPECT_EQ(platform->title(), "vorlex test");
    platform->set_title("vorlex test*");
    EXPECT_EQ(platform->title(), "vorlex test*");
    EXPECT_EQ(key_code_of(platform->next_event()), 0x3062);
    EXPECT_EQ(platform->next_event().what, event_mouse_move);
    int x = 0, y = 0;
    platform->mouse_position(x, y);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 6);
    paint(platform->display());
    // Drawing marks the display as changed and present clears the mark.
    EXPECT_TRUE(platform->display().changed());
    platform->present();
    EXPECT_FALSE(platform->display().changed());
    // An empty queue waits a moment and still answers an empty event.
    EXPECT_EQ(platform->next_event().what, event_none);
    platform->shutdown();
    // A second shutdown must do no harm.
    platform->shutdown();
}

#if VORLEX_HAVE_SDL2
TEST(SdlPlatformTest, SdlInputBecomesEditorEvents) {
    EnvironmentGuard env({{"SDL_VIDEODRIVER", "dummy"}});
    std::string error;
    auto platform = open_sdl_platform("vorlex test", {}, error);
    if (!platform) {
        GTEST_SKIP() << "SDL cannot start here: " << error;
    }
    // Drain whatever the window produced when it opened.
    while (platform->next_event().what != event_none) {}
    auto key = [](Uint32 type, SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod, Uint8 repeat) {
        // SDL_Event is a union, so it is zeroed first and then just the member that belongs to the
        // type is filled in.
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = scancode;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        e.key.repeat = repeat;
        return e;
    };
    auto mouse = [](Uint32 type, Uint8 button, int x, int y) {
        SDL_Event e{};
        e.type = type;
        // Motion and button events keep x and y in different members of the union, so the type
        // decides which one is written.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = button;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    };
    auto wheel = [](int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.x = x;
        e.wheel.y = y;
        // The normal direction means that the wheel's values are not flipped, so y = 2 is a turn
        // away from the user.
        e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        return e;
    };
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    struct Case {
        const char* name;
        SDL_Event sdl;
        int what;
        uint32_t message;
        uint32_t modifiers;
        int x, y;
    };
    // The order of the rows is part of the test, as held buttons carry over. Left down sets
    // modifier_left_button for the move and the key that follow, until left up clears it. Right
    // down does the same up to right up, so the release of the middle button in between still
    // reports the right one as held. A row put between a press and its release must expect that
    // button in its modifiers.
    const Case cases[] = {
        {"key down", key(SDL_KEYDOWN, SDL_SCANCODE_B, SDLK_b, KMOD_NONE, 0), event_key_down, 0x3062, 0, 0, 0},
        {"key repeat", key(SDL_KEYDOWN, SDL_SCANCODE_UP, SDLK_UP, KMOD_NONE, 1), event_key_repeat, 0x48E0, 0, 0, 0},
        {"key up", key(SDL_KEYUP, SDL_SCANCODE_B, SDLK_b, KMOD_LSHIFT, 0), event_key_up, 0x3042, 0, 0, 0},
        {"left down", mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 200), event_mouse_down, mouse_left,
         modifier_left_button, 100, 200},
        {"move while held", mouse(SDL_MOUSEMOTION, 0, 120, 210), event_mouse_move, 0, modifier_left_button, 120, 210},
        {"key while held", key(SDL_KEYDOWN, SDL_SCANCODE_F2, SDLK_F2, KMOD_NONE, 0), event_key_down, 0x3C00,
         modifier_left_button, 120, 210},
        {"left up", mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 121, 211), event_mouse_up, mouse_left, 0, 121, 211},
        {"right down", mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 6), event_mouse_down, mouse_right,
         modifier_right_button, 5, 6},
        {"middle up", mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 5, 6), event_mouse_up, mouse_middle,
         modifier_right_button, 5, 6},
        {"outside the picture is clamped", mouse(SDL_MOUSEMOTION, 0, -5, 900), event_mouse_move, 0,
         modifier_right_button, 0, 599},
        {"wheel away from the user", wheel(0, 2), event_mouse_wheel, wheel_message(0, 2), modifier_right_button, 0, 0},
        {"right up", mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 5, 6), event_mouse_up, mouse_right, 0, 5, 6},
        {"wheel to the left", wheel(-1, 0), event_mouse_wheel, wheel_message(-1, 0), 0, 0, 0},
        {"window closed", quit, event_quit, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SDL_Event sdl = c.sdl;
        // SDL_PushEvent answers 1 when the event was queued, 0 when a filter dropped it and a
        // negative number on an error. One event is pushed for each one read, which keeps the
        // answer matched to its row.
        ASSERT_EQ(SDL_PushEvent(&sdl), 1) << SDL_GetError();
        const Event e = platform->next_event();
        EXPECT_EQ(e.what, c.what) << c.name;
        EXPECT_EQ(e.message, c.message) << c.name;
        EXPECT_EQ(e.modifiers, c.modifiers) << c.name;
        int x = -1, y = -1;
        platform->mouse_position(x, y);
        // The event kinds are used as bits here. For keys, the wheel and the closing window the
        // position is not compared, so the zeros in those rows stand for nothing.
        if (c.what & (event_mouse_down | event_mouse_up | event_mouse_move)) {
            EXPECT_EQ(x, c.x) << c.name;
            EXPECT_EQ(y, c.y) << c.name;
        }
    }
    // Keys without a PC code and the fourth button give no event.
    SDL_Event shift = key(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT, 0);
    SDL_Event x1 = mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 1, 1);
    SDL_PushEvent(&shift);
    SDL_PushEvent(&x1);
    // A single call must pass over both queued events and then find the queue empty.
    EXPECT_EQ(platform->next_event().what, event_none);
}
#endif

#if VORLEX_HAVE_SDL2
TEST(SdlPlatformTest, AResizedWindowScalesThePictureAndMapsTheMouseBack) {
    EnvironmentGuard env({{"SDL_VIDEODRIVER", "dummy"}});
    std::string error;
    auto platform = open_sdl_platform("vorlex test", {}, error);
    if (!platform) {
        GTEST_SKIP() << "SDL cannot start here: " << error;
    }
    SDL_Window* window = nullptr;
    // The platform does not hand its window to the test, so the window is looked up by trying
    // SDL's ids from 1 upwards until one answers.
    for (Uint32 id = 1; id < 64 && !window; ++id) window = SDL_GetWindowFromID(id);
    ASSERT_TRUE(window);
    SDL_SetWindowSize(window, 1700, 1250);  // 2x, 50 pixels of border left and right, 25 above and below
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    // The numbers below hold for exactly this size, so the test is skipped when the driver did not
    // take it.
    if (width != 1700 || height != 1250) GTEST_SKIP() << "this SDL cannot resize a window without a display";
    while (platform->next_event().what != event_none) {}
    auto button = [](Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        return e;
    };
    auto motion = [](int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        return e;
    };
    struct Case {
        const char* name;
        SDL_Event sdl;
        int what;  // event_none: dropped
        uint32_t modifiers;
        // The display position after the event. It is compared for dropped events too, which must
        // leave it where it was.
        int x, y;
    };
    // With 2x at (50, 25), the press at (90, 1155) maps to (20, 565). What happens on the border
    // depends on the button. A drag that began on the picture goes on there, clamped to the edge,
    // and its release is reported, so the button cannot stay held. A press that begins on the
    // border is dropped and does not count as held. Its release is then dropped as well, even at
    // (60, 600), which lies on the picture. The rows must stay in this order.
    const Case cases[] = {
        {"a press on the Exit button", button(SDL_MOUSEBUTTONDOWN, 50 + 40, 25 + 1130), event_mouse_down,
         modifier_left_button, 20, 565},
        {"a drag over the minimap", motion(50 + 1220, 25 + 720), event_mouse_move, modifier_left_button, 610, 360},
        {"onto the border: the nearest edge", motion(1690, 10), event_mouse_move, modifier_left_button, 799, 0},
        {"the release there", button(SDL_MOUSEBUTTONUP, 1690, 10), event_mouse_up, 0, 799, 0},
        {"a press on the border is dropped", button(SDL_MOUSEBUTTONDOWN, 20, 600), event_none, 0, 799, 0},
        {"a move after it holds no button", motion(50 + 2, 25 + 2), event_mouse_move, 0, 1, 1},
        {"and its release is dropped too", button(SDL_MOUSEBUTTONUP, 60, 600), event_none, 0, 1, 1},
        {"the last pixel", button(SDL_MOUSEBUTTONDOWN, 1649, 1224), event_mouse_down, modifier_left_button, 799, 599},
    };
    for (const Case& c : cases) {
        SDL_Event sdl = c.sdl;
        ASSERT_EQ(SDL_PushEvent(&sdl), 1) << SDL_GetError();
        const Event e = platform->next_event();
        EXPECT_EQ(e.what, c.what) << c.name;
        EXPECT_EQ(e.modifiers, c.modifiers) << c.name;
        int x = -1, y = -1;
        platform->mouse_position(x, y);
        EXPECT_EQ(x, c.x) << c.name;
        EXPECT_EQ(y, c.y) << c.name;
    }
    // Full screen and back; the display stays 800 x 600 either way.
    platform->toggle_full_screen();
    EXPECT_TRUE(platform->full_screen());
    platform->toggle_full_screen();
    EXPECT_FALSE(platform->full_screen());
    EXPECT_EQ(platform->display().width(), display_width);
    EXPECT_EQ(platform->display().height(), display_height);
    // Has no check behind it: presenting just has to work after the changes of mode.
    platform->present();
}
#endif
