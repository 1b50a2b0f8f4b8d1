// TCluster: a group of labelled items in columns with one selected item (the cursor), holding a
// 16-bit value as its data record (2 bytes). Keys: arrows move the selection (Left/Right move by
// a column), Space presses the selected item, an item's hot letter (Alt+letter from anywhere,
// the plain letter when focused) selects and presses it; the mouse presses the item clicked.
//
// TCheckBoxes: bit i of Value is item i's mark. TRadioButtons: Value is the marked item's index,
// and moving the selection marks the item.
#pragma once

#include <string>
#include <vector>

#include "framework/views/view.h"

class TCluster : public TView {
  public:
    TCluster(const TRect& bounds, std::vector<std::string> strings);
    explicit TCluster(TStream& s);
    void Store(TStream& s) const override;

    void HandleEvent(TEvent& event) override;
    void SetState(uint16_t state, bool enable) override;
    const TPalette* GetPalette() const override;
    uint16_t DataSize() override { return 2; }
    void GetData(std::span<std::byte> rec) override;
    void SetData(std::span<const std::byte> rec) override;

    virtual bool Mark(int item) = 0;
    virtual void Press(int item) = 0;
    virtual void MovedTo(int item) { (void)item; }

    uint16_t Value = 0;
    int Sel = 0;
    std::vector<std::string> Strings;

  protected:
    // Draws every item as icon (e.g. " [ ] ") followed by its text; marker goes at icon
    // position 2 when the item is marked.
    void DrawBox(const char* icon, char marker);
    // Where an item's icon starts.
    int Column(int item) const;
    int Row(int item) const { return Size.y > 0 ? item % Size.y : 0; }

  private:
    int FindSel(TPoint local) const;
    void MoveSel(int item);
};

class TCheckBoxes : public TCluster {
  public:
    using TCluster::TCluster;
    void Draw() override;
    bool Mark(int item) override;
    void Press(int item) override;
};

class TRadioButtons : public TCluster {
  public:
    using TCluster::TCluster;
    void Draw() override;
    bool Mark(int item) override;
    void Press(int item) override;
    void MovedTo(int item) override;
    void SetData(std::span<const std::byte> rec) override;
};
