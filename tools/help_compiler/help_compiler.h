// The help compiler: reads help pages written in the help sources' markup (see
// help/pages/README.md) and writes the help file through the help file reader's own writing path,
// so the compiler and the program cannot disagree about the format.
//
// A source is a sequence of pages. A page starts with its heading, "# Title {contexts}", where the
// contexts are names from the program's help-context list, numbers, or name=number for a page the
// program never asks for. Its body is made of paragraphs (wrapped to the window's width), fixed
// blocks between ``` lines (shown as they stand), list items ("- "), subheadings ("## ") and
// comment lines ("//"); references are written [shown text](target).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/streams/stream.h"
#include "help/help_page.h"
#include "tools/help_compiler/context_names.h"

struct HelpSource {
    std::string Name;  // for messages
    std::string Text;  // UTF-8
};

struct HelpDiagnostic {
    std::string File;
    int Line = 0;
    std::string Message;

    // "file:line: message"
    std::string Text() const;
};

struct CompiledPage {
    std::string Title;
    std::vector<uint16_t> Contexts;
    HelpPage Page;
};

struct CompiledHelp {
    std::vector<CompiledPage> Pages;
    std::vector<HelpDiagnostic> Errors;

    bool Ok() const { return Errors.empty(); }
};

// Compiles every source; the pages come in source order. Every fault found is reported.
CompiledHelp CompileHelp(const std::vector<HelpSource>& sources, const ContextNames& names);

// Writes the pages as a help file onto an empty stream, which is closed afterwards. False when
// a write failed.
[[nodiscard]] bool WriteHelp(const CompiledHelp& help, std::unique_ptr<TStream> stream);
