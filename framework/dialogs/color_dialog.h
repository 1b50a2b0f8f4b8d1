// The colour dialog: a list of groups, the list of the selected group's items (each an entry of
// the application palette), foreground and background selectors and a sample. It edits a copy
// of the palette given as its data record and gives the copy back only when accepted. The
// selected group and the selected item of every group are remembered for the run in
// ColorIndexes (saved with the desktop).
//
// Data record: a counted byte string: the palette's length N, then its N entries.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/dialogs/dialog.h"
#include "framework/dialogs/list_viewer.h"

struct TColorItem {
    std::string Name;
    uint8_t Index = 0;  // entry of the application palette (1-based)
    std::unique_ptr<TColorItem> Next;
};

struct TColorGroup {
    std::string Name;
    uint8_t Index = 0;  // the selected item
    std::unique_ptr<TColorItem> Items;
    std::unique_ptr<TColorGroup> Next;
};

std::unique_ptr<TColorItem> ColorItem(std::string name, uint8_t index,
                                      std::unique_ptr<TColorItem> next = nullptr);
std::unique_ptr<TColorGroup> ColorGroup(std::string name, std::unique_ptr<TColorItem> items,
                                        std::unique_ptr<TColorGroup> next = nullptr);
// The standard item lists. Window palettes: wpBlueWindow items from entry 8, wpCyanWindow from
// 16, wpGrayWindow from 24; the dialog items cover entries 33 to 61.
std::unique_ptr<TColorItem> DesktopColorItems(std::unique_ptr<TColorItem> next = nullptr);
std::unique_ptr<TColorItem> MenuColorItems(std::unique_ptr<TColorItem> next = nullptr);
std::unique_ptr<TColorItem> DialogColorItems(int16_t palette,
                                             std::unique_ptr<TColorItem> next = nullptr);
std::unique_ptr<TColorItem> WindowColorItems(int16_t palette,
                                             std::unique_ptr<TColorItem> next = nullptr);
// Appends a list at the end of another one.
std::unique_ptr<TColorItem> AppendItems(std::unique_ptr<TColorItem> list,
                                        std::unique_ptr<TColorItem> tail);

class TColorSelector : public TView {
  public:
    enum class Kind { Background, Foreground };
    TColorSelector(const TRect& bounds, Kind kind);

    void Draw() override;
    void HandleEvent(TEvent& event) override;

    uint8_t Color = 0;
    Kind SelType;

  private:
    void ColorChanged();
    int Count() const { return SelType == Kind::Foreground ? 16 : 8; }
};

class TColorDisplay : public TView {
  public:
    TColorDisplay(const TRect& bounds, std::string text);

    void Draw() override;
    void HandleEvent(TEvent& event) override;
    void SetColor(uint8_t* color);

    uint8_t* Color = nullptr;  // the palette entry shown, in the dialog's copy
    std::string Text;
};

class TColorGroupList : public TListViewer {
  public:
    TColorGroupList(const TRect& bounds, TScrollBar* scrollBar, TColorGroup* groups);

    std::string GetText(int item, int maxLen) override;
    void FocusItem(int item) override;
    uint16_t DataSize() override { return 0; }
    void GetData(std::span<std::byte>) override {}
    void SetData(std::span<const std::byte>) override {}
    TColorGroup* Group(int item) const;

    TColorGroup* Groups;
};

class TColorItemList : public TListViewer {
  public:
    TColorItemList(const TRect& bounds, TScrollBar* scrollBar, TColorItem* items);

    std::string GetText(int item, int maxLen) override;
    void FocusItem(int item) override;
    void HandleEvent(TEvent& event) override;
    uint16_t DataSize() override { return 0; }
    void GetData(std::span<std::byte>) override {}
    void SetData(std::span<const std::byte>) override {}

    TColorItem* Items;
};

// The colour dialog's data record: a counted palette (the number of entries, then the entries),
// room for the longest palette.
inline constexpr uint16_t kColorRecordSize = 1 + 255;

class TColorDialog : public TDialog {
  public:
    // palette: the colours to start from (a counted byte string), or null for none yet.
    TColorDialog(const uint8_t* palette, std::unique_ptr<TColorGroup> groups);

    void HandleEvent(TEvent& event) override;
    // A counted palette: the number of entries, then up to 255 entries.
    uint16_t DataSize() override { return kColorRecordSize; }
    void GetData(std::span<std::byte> rec) override;
    void SetData(std::span<const std::byte> rec) override;

    // The remembered selection: the selected group and each group's selected item.
    void GetIndexes();
    void SetIndexes();

    std::vector<uint8_t> Pal;  // the copy being edited; Pal[i - 1] is entry i
    std::unique_ptr<TColorGroup> Groups;
    uint8_t GroupIndex = 0;
    TColorDisplay* Display;
    TColorGroupList* GroupList;
    TColorItemList* ItemList;
    TColorSelector* ForSel;
    TColorSelector* BakSel;

  private:
    uint8_t* Entry(uint8_t index);
};
