// TView: the base of everything on the screen. A view is a rectangle in its owner's coordinates
// that draws itself through line buffers, answers events, and maps its colour indexes through
// its palette and its owners' palettes to the application's attributes.
//
// Invariants: Owner is the group that holds the view (nullptr while free); Next is the sibling
// behind it (nullptr for the back-most); Origin and Size are in the owner's coordinates; a view
// writes only into its own rectangle, clipped by its owners and the siblings in front of it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "framework/streams/stream.h"
#include "framework/views/command_set.h"
#include "framework/views/commands.h"
#include "framework/views/draw_buffer.h"
#include "framework/views/events.h"
#include "framework/views/geometry.h"
#include "framework/views/palette.h"
#include "framework/views/view_flags.h"

class TGroup;

// The attribute shown for a colour index that no palette maps: blinking-free bright white on red.
inline constexpr uint8_t kErrorAttr = 0xCF;

class TView : public TStreamable {
  public:
    explicit TView(const TRect& bounds);
    // Stream records (load constructors and Store of the framework's views are in
    // framework/views/view_records.cpp; ids in framework/views/view_types.h).
    explicit TView(TStream& s);
    void Store(TStream& s) const override;
    // A reference to another view of the same owner: its position from 1 at the front-most, 0
    // for none. A loaded reference is set once the owner has read all its subviews.
    void PutPeerViewPtr(TStream& s, const TView* peer) const;
    template <typename T>
    void GetPeerViewPtr(TStream& s, T*& peer) {
        peer = nullptr;
        s.AddFixup(s.ReadU16(), [&peer](TStreamable* p) { peer = dynamic_cast<T*>(p); });
    }
    virtual ~TView();
    TView(const TView&) = delete;
    TView& operator=(const TView&) = delete;

    TGroup* Owner = nullptr;
    TView* Next = nullptr;
    TPoint Origin;
    TPoint Size;
    TPoint Cursor;
    uint8_t GrowMode = 0;
    uint8_t DragMode = dmLimitLoY;
    uint16_t HelpCtx = hcNoContext;
    uint16_t State = sfVisible;
    uint16_t Options = 0;
    uint16_t EventMask = evMouseDown | evKeyDown | evCommand;

    // Drawing and events.
    virtual void Draw();
    virtual void HandleEvent(TEvent& event);
    // The view's palette: each entry maps a colour index of this view to an index of the
    // owner's palette. nullptr: indexes pass to the owner unchanged.
    virtual const TPalette* GetPalette() const;
    virtual void SetState(uint16_t aState, bool enable);
    // Whether the view agrees to command (cmValid after construction, cmClose, cmQuit, ...).
    virtual bool Valid(uint16_t command);
    virtual void ChangeBounds(const TRect& bounds);
    virtual void SizeLimits(TPoint& min, TPoint& max);
    virtual uint16_t GetHelpCtx();
    // A modal loop; a plain view has none and answers cmCancel.
    virtual uint16_t Execute();
    // The next event, from the application's one queue.
    virtual void GetEvent(TEvent& event);
    // Puts back an event this view did not consume: it is the next one GetEvent answers.
    virtual void PutEvent(TEvent& event);
    virtual void EndModal(uint16_t command);
    virtual void EventError(TEvent& event);
    // The view's data record, for dialogs: DataSize bytes. GetData and SetData leave a record
    // shorter than DataSize alone.
    virtual uint16_t DataSize();
    virtual void GetData(std::span<std::byte> rec);
    virtual void SetData(std::span<const std::byte> rec);
    // Called after the view was loaded from a stream and inserted.
    virtual void Awaken();
    // The bounds after the owner's size changed by delta, by the grow mode and within the size
    // limits. Worked out afresh from the bounds the view was last given other than by a resize
    // and the owner's size then, never from what earlier resizes made of them: a resize that
    // clamped the view loses nothing, and returning to a size gives back its layout.
    virtual void CalcBounds(TRect& bounds, TPoint delta);

    // Geometry.
    TRect GetBounds() const;
    TRect GetExtent() const { return TRect(0, 0, Size.x, Size.y); }
    // The part of the view that its owners do not cut off, in the view's coordinates.
    TRect GetClipRect() const;
    void SetBounds(const TRect& bounds);
    // Moves and sizes the view within its size limits and redraws what changed.
    void Locate(TRect& bounds);
    void MoveTo(int x, int y);
    void GrowTo(int x, int y);
    TPoint MakeLocal(TPoint source) const;
    TPoint MakeGlobal(TPoint source) const;
    bool MouseInView(TPoint mouse) const;
    bool ContainsMouse(const TEvent& event) const;
    // Drags the view with the mouse (moving or resizing by mode) while the button is held.
    void DragView(TEvent& event, uint8_t mode, const TRect& limits, TPoint minSize, TPoint maxSize);

    // Events. Tracking loops take their events here; what they do not consume goes back to the
    // queue for the loop outside them, so nothing (a key, a quit request) is lost.
    // Waits for the next mouse event in mask and answers true; answers false when the button is
    // released (event is the release) or when something other than the mouse came first: that
    // event is put back and event.What is evNothing, its mouse fields those of the last mouse
    // event seen. Mouse events outside mask are skipped.
    bool MouseEvent(TEvent& event, uint16_t mask);
    // Waits for the next key press. Anything else but mouse motion is put back, and event.What
    // is then evNothing.
    void KeyEvent(TEvent& event);
    // Marks the event as handled by this view.
    void ClearEvent(TEvent& event) const;
    // Whether an event is waiting now, without sleeping.
    bool EventAvail();

    // Colours.
    // A pair of colour indexes (low byte, high byte) mapped to a pair of attributes.
    uint16_t GetColor(uint16_t color);
    uint8_t MapColor(uint8_t index);

    // Drawing.
    void DrawView();
    bool Exposed() const;
    // A rectangle of w*h cells, row by row.
    void WriteBuf(int x, int y, int w, int h, const TScreenCell* cells);
    // From a draw buffer: never more cells than the buffer holds.
    void WriteBuf(int x, int y, int w, int h, const TDrawBuffer& buf) {
        w = std::min(w, TDrawBuffer::Length());
        if (w > 0) h = std::min(h, TDrawBuffer::Length() / w);
        WriteBuf(x, y, w, h, buf.Data());
    }
    // The same w cells on each of h rows.
    void WriteLine(int x, int y, int w, int h, const TScreenCell* cells);
    void WriteLine(int x, int y, int w, int h, const TDrawBuffer& buf) {
        WriteLine(x, y, std::min(w, TDrawBuffer::Length()), h, buf.Data());
    }
    void WriteChar(int x, int y, char c, uint8_t color, int count);
    void WriteStr(int x, int y, std::string_view str, uint8_t color);

    // The text cursor.
    void SetCursor(int x, int y);
    void ShowCursor() { SetState(sfCursorVis, true); }
    void HideCursor() { SetState(sfCursorVis, false); }
    void NormalCursor() { SetState(sfCursorIns, false); }
    void BlockCursor() { SetState(sfCursorIns, true); }

    // Visibility, selection and z-order.
    void Show();
    void Hide();
    void Select();
    bool Focus();
    void MakeFirst();
    // Moves the view just in front of target (nullptr: to the back).
    void PutInFrontOf(TView* target);
    bool GetState(uint16_t aState) const { return (State & aState) == aState; }
    TView* NextView() const { return Next; }
    TView* PrevView() const;
    // The innermost modal view.
    TView* TopView();

    // Commands.
    static bool CommandEnabled(uint16_t command);
    static void GetCommands(TCommandSet& commands) { commands = CurCommandSet; }
    static void SetCommands(const TCommandSet& commands);
    static void EnableCommands(const TCommandSet& commands);
    static void DisableCommands(const TCommandSet& commands);
    static void EnableCommand(uint16_t command);
    static void DisableCommand(uint16_t command);
    static void SetCmdState(const TCommandSet& commands, bool enable);

    // Every command but the window commands, which windows enable while they are focused.
    static TCommandSet InitialCommandSet();

    // Shared settings.
    static TCommandSet CurCommandSet;
    static bool CommandSetChanged;
    static TPoint ShadowSize;
    static uint8_t ShadowAttr;
    static TView* TheTopView;

    // Redraws the owner's views behind this one inside r (owner's coordinates).
    void DrawUnderRect(const TRect& r, TView* lastView);
    void DrawUnderView(bool doShadow, TView* lastView);
    void DrawShow(TView* lastView);
    void DrawHide(TView* lastView);
    // The bounds with the shadow added when the view casts one.
    TRect ShadowedBounds() const;

  protected:
    // Writes cells [x0, x1) of row y; cells[0] belongs to column x0.
    void WriteRowClipped(int y, int x0, int x1, const TScreenCell* cells);

  private:
    friend class TGroup;
    // Records the bounds a resize has just left the view with.
    void NoteLaidOut();
    // How many HandleEvent calls of this view run now (through TGroup::Dispatch).
    uint16_t handling_ = 0;
    // Which insertion into a group this view's membership is (0: never inserted); tells a view
    // from one that left and came back, or a new one at the same address.
    uint64_t insertion_ = 0;
    // What resizes work from: the bounds given to the view other than by a resize and the
    // owner's size at the time; and the bounds the last resize left it with (while the view
    // still has those, nothing else has placed it since).
    TRect design_;
    TPoint designOwnerSize_;
    TRect laidOut_;
    bool hasLayout_ = false;
};

// Whether the event is a request to end the run (cmQuit as a command): every loop that does not
// end the run itself passes it on to the loop outside it.
inline bool IsQuitRequest(const TEvent& event) {
    return event.What == evCommand && event.Message.Command == cmQuit;
}

// Sends an event to receiver and answers the InfoPtr of the event when some view handled it
// (the handler's this), nullptr otherwise.
void* Message(TView* receiver, uint16_t what, uint16_t command, void* infoPtr);

// Removes a view from its owner and destroys it (see TGroup::Delete). A view that has no owner
// belongs to whoever holds its std::unique_ptr and is left alone.
void Destroy(TView* view);
