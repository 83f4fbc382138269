#pragma once

#include <vterm.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "console/cp437.h"

namespace trevant::testing {

// A real terminal emulator (libvterm) for tests: bytes go in, and what a terminal would
// show comes out as cells, colours, the cursor and the modes.
class VtermScreen {
public:
    struct CellView {
        char32_t ch = U' ';
        int fg = -1;  // palette index, -1 when not an indexed colour (default or RGB)
        int bg = -1;
        std::uint32_t fgRgb = 0;  // 0xRRGGBB when an RGB colour
        std::uint32_t bgRgb = 0;
    };

    VtermScreen(int rows, int cols) : vt_(vterm_new(rows, cols)) {
        vterm_set_utf8(vt_, 1);
        screen_ = vterm_obtain_screen(vt_);
        vterm_screen_enable_altscreen(screen_, 1);
        callbacks_.settermprop = &VtermScreen::onTermProp;
        callbacks_.bell = &VtermScreen::onBell;
        vterm_screen_set_callbacks(screen_, &callbacks_, this);
        vterm_screen_reset(screen_, 1);
    }
    ~VtermScreen() { vterm_free(vt_); }
    VtermScreen(const VtermScreen&) = delete;
    VtermScreen& operator=(const VtermScreen&) = delete;

    void feed(std::string_view bytes) {
        vterm_input_write(vt_, bytes.data(), bytes.size());
        vterm_screen_flush_damage(screen_);
    }
    void resize(int rows, int cols) { vterm_set_size(vt_, rows, cols); }

    // 1-based row and column.
    CellView cell(int row, int col) const {
        VTermScreenCell c{};
        vterm_screen_get_cell(screen_, VTermPos{row - 1, col - 1}, &c);
        CellView v;
        v.ch = c.chars[0] ? static_cast<char32_t>(c.chars[0]) : U' ';
        describe(c.fg, v.fg, v.fgRgb, true);
        describe(c.bg, v.bg, v.bgRgb, false);
        return v;
    }
    // Row `row` as UTF-8, `cols` cells from column 1.
    std::string rowText(int row, int cols) const {
        std::string out;
        for (int col = 1; col <= cols; ++col) appendUtf8(out, cell(row, col).ch);
        return out;
    }
    VTermPos cursor() const {
        VTermPos pos{};
        vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
        return VTermPos{pos.row + 1, pos.col + 1};
    }
    bool cursorVisible() const { return cursorVisible_; }
    bool altScreen() const { return altScreen_; }
    int bells() const { return bells_; }

private:
    static void describe(const VTermColor& color, int& index, std::uint32_t& rgb, bool fg) {
        bool isDefault = fg ? VTERM_COLOR_IS_DEFAULT_FG(&color) : VTERM_COLOR_IS_DEFAULT_BG(&color);
        if (isDefault) return;
        if (VTERM_COLOR_IS_INDEXED(&color)) {
            index = color.indexed.idx;
        } else {
            rgb = static_cast<std::uint32_t>(color.rgb.red) << 16 |
                  static_cast<std::uint32_t>(color.rgb.green) << 8 | color.rgb.blue;
        }
    }
    static int onTermProp(VTermProp prop, VTermValue* value, void* user) {
        auto* self = static_cast<VtermScreen*>(user);
        if (prop == VTERM_PROP_CURSORVISIBLE) self->cursorVisible_ = value->boolean;
        if (prop == VTERM_PROP_ALTSCREEN) self->altScreen_ = value->boolean;
        return 1;
    }
    static int onBell(void* user) {
        ++static_cast<VtermScreen*>(user)->bells_;
        return 1;
    }

    VTerm* vt_;
    VTermScreen* screen_;
    VTermScreenCallbacks callbacks_{};
    bool cursorVisible_ = true;
    bool altScreen_ = false;
    int bells_ = 0;
};

}  // namespace trevant::testing
