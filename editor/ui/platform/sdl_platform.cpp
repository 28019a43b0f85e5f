// The SDL2 window: the only file that knows SDL.
#include <SDL.h>

#include <array>

#include "editor/ui/platform/display_fit.h"
#include "editor/ui/platform/key_map.h"
#include "editor/ui/platform/platform_backends.h"
#include "editor/ui/platform/scripted_platform.h"

namespace vorlex::ui {

namespace {

// How long an empty queue waits for input, so an idle editor sleeps instead
// of spinning in its polling loop. Input ends the wait at once, so this only
// sets how often an idle editor wakes up.
constexpr int idle_wait_ms = 25;

class SdlPlatform : public ScriptedPlatform {
public:
    explicit SdlPlatform(std::vector<ScriptEvent> script) : ScriptedPlatform(std::move(script)) {}
    ~SdlPlatform() override { shutdown(); }

    bool open(const std::string& title, std::string& error) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = std::string("cannot start SDL video: ") + SDL_GetError();
            return false;
        }
        sdl_started_ = true;
        title_ = title;
        // Twice the size where the desktop has room: 800 x 600 is small on today's screens.
        SDL_Rect desktop{0, 0, display_width, display_height};
        if (SDL_GetDisplayUsableBounds(0, &desktop) != 0) desktop = SDL_Rect{0, 0, display_width, display_height};
        const int scale = opening_scale(desktop.w, desktop.h);
        window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, display_width * scale,
                                   display_height * scale, SDL_WINDOW_RESIZABLE);
        // Smaller than the picture would cut it off: the scale never goes below 1.
        if (window_) SDL_SetWindowMinimumSize(window_, display_width, display_height);
        if (window_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
        // A machine without an accelerated renderer still gets a window.
        if (window_ && !renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (renderer_) {
            // Nearest neighbour: the scaled picture keeps its pixels sharp.
            SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
            texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                         display_width, display_height);
        }
        if (!texture_) {
            error = std::string("cannot create the window: ") + SDL_GetError();
            shutdown();
            return false;
        }
        // Keys arrive as key events only; no text input or input method.
        SDL_StopTextInput();
        apply_cursor();
        display_.mark_changed();
        return true;
    }

    double live_seconds() const override { return sdl_started_ ? SDL_GetTicks() / 1000.0 : 0; }
    void set_clipboard_text(const std::string& text) override {
        if (sdl_started_) SDL_SetClipboardText(text.c_str());
    }
    std::string clipboard_text() const override {
        if (!sdl_started_ || !SDL_HasClipboardText()) return {};
        char* text = SDL_GetClipboardText();
        std::string out = text ? text : "";
        SDL_free(text);
        return out;
    }
    void set_title(const std::string& title) override {
        Platform::set_title(title);
        if (window_) SDL_SetWindowTitle(window_, title.c_str());
    }

    void present() override {
        if (!renderer_) return;
        apply_cursor();
        if (!display_.changed() && !window_stale_) return;
        if (display_.changed()) {
            if (!upload()) return;
            display_.clear_changed();
        }
        window_stale_ = false;
        const DisplayFit fit = output_fit();
        const SDL_Rect picture{fit.left, fit.top, display_width * fit.scale, display_height * fit.scale};
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, texture_, nullptr, &picture);
        SDL_RenderPresent(renderer_);
    }

    void toggle_full_screen() override {
        Platform::toggle_full_screen();
        if (!window_) return;
        // The desktop's own mode: no mode switch, and the picture scales as in any window.
        if (SDL_SetWindowFullscreen(window_, full_screen() ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
            Platform::toggle_full_screen();
        window_stale_ = true;
    }

    void shutdown() override {
        if (texture_) SDL_DestroyTexture(texture_);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        texture_ = nullptr;
        renderer_ = nullptr;
        window_ = nullptr;
        if (sdl_started_) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            SDL_Quit();
            sdl_started_ = false;
        }
    }

protected:
    // The window's input, once the script is used up.
    Event live_event() override {
        if (!window_) return Event{};
        SDL_Event sdl;
        Event out;
        while (SDL_PollEvent(&sdl))
            if (translate(sdl, out)) return out;
        // Nothing waiting: show what was drawn, then sleep until input comes
        // or the short wait is over. Callers still see an empty event.
        present();
        if (SDL_WaitEventTimeout(&sdl, idle_wait_ms) && translate(sdl, out)) return out;
        return Event{};
    }

    void take_shot(const std::string& path) override {
        std::string error;
        if (!write_png(path, error)) SDL_Log("screenshot not written: %s", error.c_str());
    }

private:
    // Copies the display into the texture, turning indices into colours.
    bool upload() {
        std::array<uint32_t, 256> colours;
        for (size_t i = 0; i < colours.size(); ++i) {
            const Rgb& c = display_.palette()[i];
            colours[i] = 0xFF000000u | (uint32_t{c.red} << 16) | (uint32_t{c.green} << 8) | c.blue;
        }
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0) return false;
        for (int y = 0; y < display_height; ++y) {
            const uint8_t* from = static_cast<const Surface&>(display_).row(y);  // reading marks nothing changed
            uint32_t* to =
                reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + static_cast<ptrdiff_t>(y) * pitch);
            for (int x = 0; x < display_width; ++x) to[x] = colours[from[x]];
        }
        SDL_UnlockTexture(texture_);
        return true;
    }

    // The fit in the renderer's pixels, which a high-density screen may have
    // more of than the window has points.
    DisplayFit output_fit() const {
        int width = display_width, height = display_height;
        if (renderer_) SDL_GetRendererOutputSize(renderer_, &width, &height);
        return fit_display(width, height);
    }

    // The display pixel under a window point; false on the border around the picture.
    bool to_display(int window_x, int window_y, int& x, int& y) const {
        int window_width = 0, window_height = 0, width = 0, height = 0;
        if (window_) SDL_GetWindowSize(window_, &window_width, &window_height);
        if (renderer_) SDL_GetRendererOutputSize(renderer_, &width, &height);
        if (window_width > 0 && window_height > 0 && width > 0 && height > 0) {
            window_x = static_cast<int>(int64_t{window_x} * width / window_width);
            window_y = static_cast<int>(int64_t{window_y} * height / window_height);
        }
        return display_point(output_fit(), window_x, window_y, x, y);
    }

    void apply_cursor() {
        const bool visible = mouse_visible();
        if (visible == cursor_shown_) return;
        SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
        cursor_shown_ = visible;
    }

    static uint32_t button_of(uint8_t sdl_button) {
        switch (sdl_button) {
            case SDL_BUTTON_LEFT: return mouse_left;
            case SDL_BUTTON_RIGHT: return mouse_right;
            case SDL_BUTTON_MIDDLE: return mouse_middle;
            default: return 0;
        }
    }

    // Turns an SDL event into an editor event; false for those the editor
    // does not see.
    bool translate(const SDL_Event& sdl, Event& out) {
        const SDL_Keymod mod = SDL_GetModState();
        set_keys_held(((mod & KMOD_SHIFT) ? modifier_shift : 0) | ((mod & KMOD_CTRL) ? modifier_ctrl : 0));
        switch (sdl.type) {
            case SDL_QUIT:
                out.what = event_quit;
                out.message = 0;
                out.modifiers = modifiers();
                return true;
            case SDL_WINDOWEVENT:
                if (sdl.window.event == SDL_WINDOWEVENT_EXPOSED || sdl.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    window_stale_ = true;
                return false;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                const uint16_t code = key_code_for(sdl.key.keysym.scancode, sdl.key.keysym.sym, sdl.key.keysym.mod);
                if (code == 0) return false;
                out.what = sdl.type == SDL_KEYUP ? event_key_up : sdl.key.repeat ? event_key_repeat : event_key_down;
                out.message = code;
                out.modifiers = modifiers();
                return true;
            }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                const uint32_t button = button_of(sdl.button.button);
                if (button == 0) return false;
                int x = 0, y = 0;
                const bool on_picture = to_display(sdl.button.x, sdl.button.y, x, y);
                // A press on the border around the picture is no click on
                // whatever lies nearest, and its release is dropped with it.
                if (sdl.type == SDL_MOUSEBUTTONDOWN && !on_picture) {
                    border_presses_ |= button;
                    return false;
                }
                if (sdl.type == SDL_MOUSEBUTTONUP && (border_presses_ & button)) {
                    border_presses_ &= ~button;
                    return false;
                }
                move_mouse(x, y);
                if (sdl.type == SDL_MOUSEBUTTONDOWN)
                    press(button);
                else
                    release(button);
                out.what = sdl.type == SDL_MOUSEBUTTONDOWN ? event_mouse_down : event_mouse_up;
                out.message = button;
                out.modifiers = modifiers();
                return true;
            }
            case SDL_MOUSEMOTION: {
                // Moves onto the border count at the picture's nearest edge,
                // so a drag goes on along it.
                int x = 0, y = 0;
                to_display(sdl.motion.x, sdl.motion.y, x, y);
                move_mouse(x, y);
                out.what = event_mouse_move;
                out.message = 0;
                out.modifiers = modifiers();
                return true;
            }
            case SDL_MOUSEWHEEL: {
                // SDL counts y > 0 away from the user, as the editor does; a
                // flipped wheel says so.
                const int flip = sdl.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
                if (sdl.wheel.x == 0 && sdl.wheel.y == 0) return false;
                out.what = event_mouse_wheel;
                out.message = wheel_message(flip * sdl.wheel.x, flip * sdl.wheel.y);
                out.modifiers = modifiers();
                return true;
            }
            default: return false;
        }
    }

    bool sdl_started_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    bool cursor_shown_ = true;
    bool window_stale_ = true;
    uint32_t border_presses_ = 0;  // buttons pressed on the border, whose release is dropped too
};

}  // namespace

std::unique_ptr<Platform> open_sdl_platform(const std::string& title, std::vector<ScriptEvent> script,
                                            std::string& error) {
    auto platform = std::make_unique<SdlPlatform>(std::move(script));
    if (!platform->open(title, error)) return nullptr;
    return platform;
}

}  // namespace vorlex::ui
