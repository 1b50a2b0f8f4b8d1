// Helpers of the accessories' tests: an application on an 80x25 in-memory terminal whose local
// date the test sets, and stream round trips of records.
#pragma once

#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "accessories/calc_panel.h"
#include "accessories/char_table.h"
#include "accessories/month_view.h"
#include "framework/framework_types.h"
#include "framework/streams/memory_stream.h"
#include "framework/streams/streamable.h"
#include "tests/framework/views_test_support.h"

using Bytes = std::vector<uint8_t>;

inline void RegisterAccessoryTypes() {
    RegisterFrameworkTypes();
    RegisterCharTableTypes();
    RegisterCalcTypes();
    RegisterMonthTypes();
}

// The object's record as Put writes it: type id, then the record.
inline Bytes Stored(const TStreamable& object) {
    TMemoryStream s;
    s.Put(&object);
    EXPECT_TRUE(s.Ok());
    return s.Bytes();
}

// The object that Get reads back from the bytes, when it is a T; nullptr otherwise.
template <typename T>
std::unique_ptr<T> Loaded(const Bytes& bytes) {
    TMemoryStream s(bytes);
    return s.GetAs<T>();
}

// Columns [x, x + count) of a screen row given as UTF-8 glyphs, one glyph per column.
inline std::string Columns(const std::string& row, int x, int count) {
    std::string out;
    int column = 0;
    for (size_t i = 0; i < row.size();) {
        size_t length = 1;
        const auto lead = static_cast<unsigned char>(row[i]);
        if (lead >= 0xF0) {
            length = 4;
        } else if (lead >= 0xE0) {
            length = 3;
        } else if (lead >= 0xC0) {
            length = 2;
        }
        if (column >= x && column < x + count) out += row.substr(i, length);
        ++column;
        i += length;
    }
    return out;
}

// A desktop on an 80x25 screen whose local time is noon of the given day.
class AccessoryScreenTest : public ViewsTest {
  protected:
    AccessoryScreenTest() : ViewsTest(term::ScreenSize{80, 25}) {
        SetDate(2024, 2, 15);
        RegisterAccessoryTypes();
    }

    void SetDate(int year, int month, int day) {
        std::tm date{};
        date.tm_year = year - 1900;
        date.tm_mon = month - 1;
        date.tm_mday = day;
        date.tm_hour = 12;
        terminal.SetNowMs(0);
        terminal.SetWallEpoch(timegm(&date));
    }

    // Inserts a view into the desktop and answers it.
    template <typename T>
    T* Open(std::unique_ptr<T> view) {
        T* p = view.get();
        Desktop()->Insert(std::move(view));
        return p;
    }

    // count columns of a screen row, starting at x.
    std::string Text(int x, int y, int count) {
        std::vector<std::string> rows = Screen();
        return Columns(rows[static_cast<size_t>(y)], x, count);
    }
    // The attribute byte of one screen cell.
    uint8_t Attr(int x, int y) {
        app->Flush();
        return terminal.Screen().At(x, y).attr;
    }
};
