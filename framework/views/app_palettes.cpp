#include "framework/views/app_palettes.h"

#include <array>

namespace {

// How an entry looks where there is no colour: the black-and-white and monochrome palettes are
// derived from these roles.
enum Role : uint8_t {
    Normal,     // light text on black
    Bright,     // bright text on black
    Inverse,    // black text on light background
    InvBright,  // bright text on light background
    Dim,        // grey text on black (disabled)
    Hidden,     // black on black (reserved entries)
};

struct Entry {
    uint8_t color;
    Role role;
};

// A window palette's 8 entries in one colour scheme.
constexpr std::array<Entry, 8> Window(uint8_t passive, uint8_t active, uint8_t icons,
                                      uint8_t barPage, uint8_t barIcons, uint8_t text,
                                      uint8_t selected, uint8_t reserved) {
    return {{{passive, Normal},
             {active, Bright},
             {icons, Bright},
             {barPage, Normal},
             {barIcons, Normal},
             {text, Normal},
             {selected, Inverse},
             {reserved, Normal}}};
}

// A dialog palette's 32 entries: the frame, background and scroll bar colours, then the colours
// of the controls, which stay alike in every dialog scheme.
struct DialogScheme {
    uint8_t framePassive, frameActive, frameIcons, barPage, barIcons, staticText;
    uint8_t labelNormal, labelSelected, labelShortcut;
    uint8_t buttonShadow;
    uint8_t clusterNormal, clusterSelected, clusterShortcut;
    uint8_t inputNormal, inputSelected, inputArrow;
    uint8_t historyButton, historySides, historyBarPage, historyBarIcons;
    uint8_t listNormal, listFocused, listSelected, listDivider, infoPane, clusterDisabled;
};

constexpr std::array<Entry, 32> Dialog(const DialogScheme& s) {
    return {{{s.framePassive, Inverse},
             {s.frameActive, Inverse},
             {s.frameIcons, InvBright},
             {s.barPage, Normal},
             {s.barIcons, Normal},
             {s.staticText, Inverse},
             {s.labelNormal, Inverse},
             {s.labelSelected, InvBright},
             {s.labelShortcut, InvBright},
             {0x20, Normal},  // button normal: black on green
             {0x2B, Bright},  // button default: bright cyan on green
             {0x2F, Bright},  // button selected: white on green
             {0x78, Dim},     // button disabled
             {0x2E, Bright},  // button shortcut: yellow on green
             {s.buttonShadow, Inverse},
             {s.clusterNormal, Inverse},
             {s.clusterSelected, InvBright},
             {s.clusterShortcut, InvBright},
             {s.inputNormal, Normal},
             {s.inputSelected, Inverse},
             {s.inputArrow, Bright},
             {s.historyButton, Normal},
             {s.historySides, Inverse},
             {s.historyBarPage, Normal},
             {s.historyBarIcons, Normal},
             {s.listNormal, Inverse},
             {s.listFocused, Normal},
             {s.listSelected, InvBright},
             {s.listDivider, Inverse},
             {s.infoPane, Normal},
             {s.clusterDisabled, Dim},
             {0x00, Hidden}}};
}

constexpr DialogScheme kGrayDialog{0x70, 0x7F, 0x7A, 0x13, 0x13, 0x70, 0x70, 0x7F, 0x7E,
                                   0x70, 0x30, 0x3F, 0x3E, 0x1F, 0x2F, 0x1A, 0x20, 0x72,
                                   0x31, 0x31, 0x30, 0x2F, 0x3E, 0x31, 0x13, 0x38};
constexpr DialogScheme kCyanDialog{0x37, 0x3F, 0x3A, 0x13, 0x13, 0x3E, 0x30, 0x3F, 0x3E,
                                   0x30, 0x70, 0x7F, 0x7E, 0x1F, 0x2F, 0x1A, 0x20, 0x32,
                                   0x31, 0x71, 0x70, 0x2F, 0x7E, 0x71, 0x13, 0x78};
constexpr DialogScheme kBlueDialog{0x17, 0x1F, 0x1A, 0x71, 0x71, 0x1E, 0x17, 0x1F, 0x1E,
                                   0x10, 0x30, 0x3F, 0x3E, 0x70, 0x2F, 0x7A, 0x20, 0x12,
                                   0x31, 0x31, 0x30, 0x2F, 0x3E, 0x31, 0x13, 0x38};

struct Table {
    std::array<Entry, kAppPaletteSize> entries;
};

constexpr Table BuildTable() {
    Table t{};
    int i = 0;
    auto put = [&](const auto& entries) {
        for (const Entry& e : entries) t.entries[static_cast<size_t>(i++)] = e;
    };
    // 1: the desktop pattern, blue on light grey.
    put(std::array<Entry, 1>{{{0x71, Inverse}}});
    // 2-7: menus, black on grey with red shortcuts; the selected item on green.
    put(std::array<Entry, 6>{{{0x70, Inverse},
                              {0x78, Dim},
                              {0x74, InvBright},
                              {0x20, Normal},
                              {0x28, Dim},
                              {0x24, Bright}}});
    // 8-15: blue window, yellow text; 16-23: cyan window; 24-31: gray window.
    put(Window(0x17, 0x1F, 0x1A, 0x31, 0x31, 0x1E, 0x71, 0x1F));
    put(Window(0x37, 0x3F, 0x3A, 0x13, 0x13, 0x3E, 0x21, 0x3F));
    put(Window(0x70, 0x7F, 0x7A, 0x13, 0x13, 0x70, 0x7F, 0x7E));
    // 32-63 gray, 64-95 cyan, 96-127 blue dialogs.
    put(Dialog(kGrayDialog));
    put(Dialog(kCyanDialog));
    put(Dialog(kBlueDialog));
    return t;
}

constexpr Table kTable = BuildTable();

uint8_t BlackWhite(Role role) {
    switch (role) {
        case Normal:
            return 0x07;
        case Bright:
            return 0x0F;
        case Inverse:
            return 0x70;
        case InvBright:
            return 0x7F;
        case Dim:
            return 0x08;
        case Hidden:
            return 0x00;
    }
    return 0x07;
}

uint8_t Mono(Role role) {
    switch (role) {
        case Normal:
            return 0x07;
        case Bright:
            return 0x0F;
        case Inverse:
            return 0x70;
        case InvBright:
            return 0x70;
        case Dim:
            return 0x07;
        case Hidden:
            return 0x00;
    }
    return 0x07;
}

TPalette Make(uint16_t choice) {
    TPalette p;
    p.Resize(kAppPaletteSize);
    for (int i = 0; i < kAppPaletteSize; ++i) {
        const Entry& e = kTable.entries[static_cast<size_t>(i)];
        uint8_t value = choice == apColor        ? e.color
                        : choice == apBlackWhite ? BlackWhite(e.role)
                                                 : Mono(e.role);
        p.Set(i + 1, value);
    }
    return p;
}

}  // namespace

const TPalette& StandardAppPalette(uint16_t choice) {
    static const TPalette palettes[3] = {Make(apColor), Make(apBlackWhite), Make(apMonochrome)};
    return palettes[choice <= apMonochrome ? choice : apColor];
}
