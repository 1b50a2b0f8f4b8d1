/*
 * Compiles help markup sources into pages of paragraphs and references for the help file writer.
 * Compiler::Run reads every source into page drafts first and claims each heading's contexts and
 * page names as it goes. Only then does it build the pages, so a reference may name a page from a
 * later file. While building, consecutive fixed lines gather into one unwrapped paragraph and each
 * text paragraph becomes a wrapped one. Reference offsets count characters across all of the
 * page's paragraphs. Faults are collected as diagnostics with file and line instead of stopping
 * the run, and WriteHelp stores each page under its contexts.
 */
#include "tools/help_compiler/help_compiler.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>
#include <map>
#include <optional>
#include <string_view>
#include <utility>

#include "help/help_file_reader.h"
#include "help/help_page_view.h"
#include "tools/help_compiler/help_markup.h"

namespace {

// Fixed lines are never wrapped, so they must fit the help view's text width (78 columns).
constexpr size_t kMaxFixedColumns = HelpPageView::kTextColumns;
// These limits follow the field sizes of the page format: counts and reference offsets in int16_t,
// paragraph length in uint16_t, and reference text length in uint8_t.
constexpr size_t kMaxCount = std::numeric_limits<int16_t>::max();
constexpr size_t kMaxOffset = std::numeric_limits<int16_t>::max();
constexpr size_t kMaxParagraph = std::numeric_limits<uint16_t>::max();
constexpr size_t kMaxReferenceText = std::numeric_limits<uint8_t>::max();
constexpr char kTitleRule = '\xCD';       // double horizontal line
constexpr char kSubheadingRule = '\xC4';  // single horizontal line

// Trims blanks only; tabs are rejected elsewhere by the markup renderer.
std::string_view Trim(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// The whole text must be a number from 0 to 65535. For example, "12a", "" and "70000" all give
// nullopt.
std::optional<uint16_t> ParseNumber(std::string_view text) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value > 0xFFFF) {
        return std::nullopt;
    }
    return uint16_t(value);
}

// Identifier-like: a letter or underscore first, then letters, digits or underscores.
bool IsName(std::string_view text) {
    if (text.empty() || !(std::isalpha(uint8_t(text[0])) || text[0] == '_')) return false;
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return std::isalnum(uint8_t(c)) || c == '_'; });
}

// A body block of a page as written in the source.
struct Block {
    // Text blocks are wrapped, Fixed blocks are single unwrapped lines from a ``` block, and a
    // Subheading is one unwrapped line followed by a rule.
    enum class Kind { Text, Fixed, Subheading } Type = Kind::Text;
    std::string Markup;
    // Where the markup's pieces come from: (offset in Markup, source line), ascending.
    std::vector<std::pair<size_t, int>> Lines;
    // An empty line is put before the block, for a blank source line or a heading just above it.
    bool BlankBefore = false;

    int LineAt(size_t offset) const {
        int line = Lines.front().second;
        for (const auto& [start, number] : Lines) {
            if (start > offset) break;
            line = number;
        }
        return line;
    }
};

// A page as read from its heading. Contexts holds only those it claimed successfully; it is empty
// when the heading was faulty.
struct PageDraft {
    std::string File;
    int Line = 0;
    std::string Title;
    std::vector<uint16_t> Contexts;
    std::vector<Block> Blocks;
};

// A reference placed in the page text, before its target is resolved.
struct PendingReference {
    // The +1 in the builders makes the first character of the page offset 1.
    size_t Offset = 0;  // 1-based, in the page text
    size_t Length = 0;
    std::string Target;
    int Line = 0;
};

class Compiler {
  public:
    explicit Compiler(const ContextNames& names) : headerNames_(names) {}

    // All sources must be parsed before any page is built, so that targets and context owners from
    // every file are known.
    CompiledHelp Run(const std::vector<HelpSource>& sources) {
        for (const HelpSource& source : sources) Parse(source);
        for (const PageDraft& draft : drafts_) Build(draft);
        return std::move(result_);
    }

  private:
    void Error(const std::string& file, int line, std::string message) {
        result_.Errors.push_back({file, line, std::move(message)});
    }

    // --- Reading the sources into page drafts.

    void Parse(const HelpSource& source) {
        // Null until the first heading. page is taken again after each push_back, because growing
        // drafts_ can move the drafts.
        PageDraft* page = nullptr;
        std::optional<Block> paragraph;
        bool blank = false;
        bool inFence = false;
        int fenceLine = 0;
        // Text before any heading has no page to go to, so it is dropped here. It has already been
        // reported.
        auto finishParagraph = [&] {
            if (paragraph && page) page->Blocks.push_back(std::move(*paragraph));
            paragraph.reset();
        };
        // Only called once a page exists: fences and subheadings are reached only after the page
        // check.
        auto addBlock = [&](Block::Kind kind, std::string_view markup, int line) {
            Block block;
            block.Type = kind;
            block.Markup = std::string(markup);
            block.Lines = {{0, line}};
            block.BlankBefore = blank;
            blank = false;
            page->Blocks.push_back(std::move(block));
        };

        std::string_view text = source.Text;
        int number = 0;
        while (!text.empty()) {
            const size_t end = text.find('\n');
            std::string_view line = text.substr(0, end);
            // The last line may lack a newline; the text then ends after it.
            text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
            ++number;
            // CRLF sources give the same lines as LF ones. Trailing blanks are cut too, so "# "
            // alone never reads as a heading.
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            while (!line.empty() && line.back() == ' ') line.remove_suffix(1);

            // Inside a fence every line, including "//" and "#" lines, is kept as its own fixed
            // block until a line that is only ```.
            if (inFence) {
                if (Trim(line) == "```") {
                    inFence = false;
                } else {
                    addBlock(Block::Kind::Fixed, line, number);
                }
                continue;
            }
            // Comment lines are skipped without ending the current paragraph.
            if (StartsWith(line, "//")) continue;
            // "## " does not match here, because its second character is '#'.
            if (StartsWith(line, "# ")) {
                finishParagraph();
                drafts_.push_back(Heading(source.Name, number, line.substr(2)));
                page = &drafts_.back();
                // The body starts below the title's rule and an empty line.
                blank = true;  // the body starts below the title's rule and an empty line
                continue;
            }
            if (page == nullptr) {
                if (!Trim(line).empty())
                    Error(source.Name, number, "text before the first page heading");
                continue;
            }
            // A blank line ends the paragraph and puts an empty line before the next block.
            if (Trim(line).empty()) {
                finishParagraph();
                blank = true;
            } else if (Trim(line) == "```") {
                finishParagraph();
                inFence = true;
                fenceLine = number;
            } else if (StartsWith(line, "## ")) {
                finishParagraph();
                addBlock(Block::Kind::Subheading, Trim(line.substr(3)), number);
            } else if (paragraph && !StartsWith(line, "- ")) {
                paragraph->Lines.push_back({paragraph->Markup.size() + 1, number});
                paragraph->Markup += ' ';
                paragraph->Markup += Trim(line);
            } else {
                finishParagraph();
                // A "- " line or the first text line starts a paragraph. The "- " stays in the
                // text, which is why list items show their dashes.
                paragraph = Block{Block::Kind::Text, std::string(Trim(line)), {{0, number}}, blank};
                blank = false;
            }
        }
        finishParagraph();
        // An unclosed fence is reported at its opening line.
        if (inFence) Error(source.Name, fenceLine, "a ``` block without its closing ```");
    }

    // "Title {context, name=number, ...}"
    PageDraft Heading(const std::string& file, int line, std::string_view heading) {
        PageDraft draft;
        draft.File = file;
        draft.Line = line;
        // The last '{' starts the context list. The heading must end in '}' and have a non-blank
        // title before it.
        const size_t open = heading.rfind('{');
        if (open == std::string_view::npos || heading.back() != '}' ||
            Trim(heading.substr(0, open)).empty()) {
            Error(file, line,
                  "a page heading needs a title and its help contexts: # Title {context, ...}");
            return draft;
        }
        draft.Title = std::string(Trim(heading.substr(0, open)));
        // The text between the braces, split at commas. Each token is checked on its own, so one
        // bad context does not hide the others.
        std::string_view list = heading.substr(open + 1, heading.size() - open - 2);
        while (true) {
            const size_t comma = list.find(',');
            const std::string_view token = Trim(list.substr(0, comma));
            if (std::optional<uint16_t> context = Context(file, line, token)) {
                Claim(draft, *context);
            }
            if (comma == std::string_view::npos) break;
            list = list.substr(comma + 1);
        }
        return draft;
    }

    // A token starting with a digit is a context number. A bare name is looked up among the header
    // names. name=number defines a new page name for later references.
    std::optional<uint16_t> Context(const std::string& file, int line, std::string_view token) {
        if (token.empty()) {
            Error(file, line, "an empty help context in the heading");
            return std::nullopt;
        }
        if (std::isdigit(uint8_t(token[0]))) {
            std::optional<uint16_t> number = ParseNumber(token);
            if (!number) Error(file, line, "help context out of range: " + std::string(token));
            return number;
        }
        const size_t equals = token.find('=');
        if (equals == std::string_view::npos) {
            if (auto it = headerNames_.find(token); it != headerNames_.end()) return it->second;
            Error(file, line, "unknown help context '" + std::string(token) + "'");
            return std::nullopt;
        }
        const std::string name(Trim(token.substr(0, equals)));
        const std::optional<uint16_t> number = ParseNumber(Trim(token.substr(equals + 1)));
        if (!IsName(name) || !number) {
            Error(file, line, "a page name is written name=number: " + std::string(token));
            return std::nullopt;
        }
        // A page name may not reuse a header name or a page name defined earlier, even in another
        // file, because pageNames_ lives for the whole run.
        if (headerNames_.count(name) != 0 || pageNames_.count(name) != 0) {
            Error(file, line, "the name '" + name + "' is defined twice");
            return std::nullopt;
        }
        pageNames_.emplace(name, *number);
        return number;
    }

    // The first page to claim a context keeps it. A later claim is reported with the first owner's
    // place and is not added to the draft. If no claim succeeds, Build skips the page.
    void Claim(PageDraft& draft, uint16_t context) {
        auto [it, fresh] = owners_.emplace(context, std::make_pair(draft.File, draft.Line));
        if (!fresh) {
            Error(draft.File, draft.Line,
                  "help context " + std::to_string(context) +
                      " is used twice: also by the page at " + it->second.first + ":" +
                      std::to_string(it->second.second));
            return;
        }
        draft.Contexts.push_back(context);
    }

    // --- Building the pages.

    void Build(const PageDraft& draft) {
        // Its heading was reported.
        if (draft.Contexts.empty()) return;  // its heading was reported
        // Each page starts with a fresh builder, so offsets and references count from that page's
        // start.
        builder_ = Builder{};
        file_ = draft.File;
        const RenderedMarkup title = Render(draft.Title, false, draft.Line, nullptr);
        if (!title.Links.empty()) Error(draft.File, draft.Line, "a reference in a page title");
        // The rule has one character per byte of the rendered title, e.g. 8 for "Contents".
        FixedLine(title.Text, draft.Line);
        FixedLine(std::string(title.Text.size(), kTitleRule), draft.Line);
        for (const Block& block : draft.Blocks) {
            // The empty line is an empty fixed line, so it joins the pending unwrapped paragraph.
            if (block.BlankBefore) FixedLine("", block.Lines.front().second);
            const int line = block.Lines.front().second;
            switch (block.Type) {
                case Block::Kind::Text:
                    Wrapped(block);
                    break;
                case Block::Kind::Fixed:
                    FixedLine(block, Render(block.Markup, false, line, &block), line);
                    break;
                case Block::Kind::Subheading: {
                    const RenderedMarkup heading = Render(block.Markup, false, line, &block);
                    FixedLine(block, heading, line);
                    FixedLine(std::string(heading.Text.size(), kSubheadingRule), line);
                    break;
                }
            }
        }
        // Fixed lines left at the end of the page become its last paragraph.
        Flush();

        CompiledPage page;
        page.Title = draft.Title;
        page.Contexts = draft.Contexts;
        if (builder_.Paragraphs.size() > kMaxCount) {
            Error(draft.File, draft.Line, "the page has more than 32767 paragraphs");
        }
        if (builder_.References.size() > kMaxCount) {
            Error(draft.File, draft.Line, "the page has more than 32767 references");
        }
        for (HelpParagraph& paragraph : builder_.Paragraphs) {
            page.Page.AppendParagraph(std::move(paragraph));
        }
        // Targets are resolved only now, when every page's names and contexts are known. Each
        // faulty reference is reported once, for its first fault in this order, and is left out of
        // the page.
        for (const PendingReference& reference : builder_.References) {
            const std::optional<uint16_t> target = Target(reference.Target);
            if (!target) {
                Error(draft.File, reference.Line,
                      "reference to a page that does not exist: " + reference.Target);
            } else if (reference.Offset > kMaxOffset) {
                Error(draft.File, reference.Line,
                      "the page is too long: a reference starts past its character 32767");
            } else if (reference.Length > kMaxReferenceText) {
                Error(draft.File, reference.Line, "a reference text longer than 255 characters");
            } else {
                page.Page.AppendReference(
                    {*target, int16_t(reference.Offset), uint8_t(reference.Length)});
            }
        }
        result_.Pages.push_back(std::move(page));
    }

    RenderedMarkup Render(std::string_view markup, bool keepTogether, int line,
                          const Block* block) {
        RenderedMarkup rendered = RenderMarkup(markup, keepTogether);
        if (!rendered.Error.empty()) {
            // With a block, the markup error's offset maps to its own source line. Otherwise the
            // heading line is used.
            Error(file_, block ? block->LineAt(rendered.ErrorOffset) : line, rendered.Error);
        }
        return rendered;
    }

    // Plain text carries no links, and an empty Block makes any reference fall back to line.
    void FixedLine(const std::string& text, int line) {
        FixedLine(Block{}, RenderedMarkup{text, {}, {}, 0}, line);
    }

    void FixedLine(const Block& block, const RenderedMarkup& rendered, int line) {
        if (rendered.Text.size() > kMaxFixedColumns) {
            Error(file_, line,
                  "a fixed line of " + std::to_string(rendered.Text.size()) +
                      " columns: the help window shows " + std::to_string(kMaxFixedColumns));
        }
        // The page offset of this line is the length of the paragraphs already made plus the fixed
        // text still pending.
        const size_t start = builder_.Flushed + builder_.Fixed.size();
        for (const MarkupLink& link : rendered.Links) {
            builder_.References.push_back(
                {start + link.Start + 1, link.Length, link.Target,
                 block.Lines.empty() ? line : block.LineAt(link.SourceOffset)});
        }
        builder_.Fixed += rendered.Text;
        // Each fixed line ends with '\r' inside the joined paragraph. That character counts in the
        // offsets of later lines.
        builder_.Fixed += '\r';
    }

    // Pending fixed lines are flushed first, so they come before this paragraph and Flushed
    // includes them in its offsets.
    void Wrapped(const Block& block) {
        Flush();
        const int line = block.Lines.front().second;
        // keepTogether is true here, so the renderer keeps a reference's words on one line, as the
        // test shows with "the\xFFkeys".
        const RenderedMarkup rendered = Render(block.Markup, true, line, &block);
        for (const MarkupLink& link : rendered.Links) {
            builder_.References.push_back({builder_.Flushed + link.Start + 1, link.Length,
                                           link.Target, block.LineAt(link.SourceOffset)});
        }
        AddParagraph(true, rendered.Text, line);
    }

    void Flush() {
        if (builder_.Fixed.empty()) return;
        AddParagraph(false, builder_.Fixed, 0);
        builder_.Fixed.clear();
    }

    void AddParagraph(bool wrapped, const std::string& text, int line) {
        if (text.size() > kMaxParagraph) {
            Error(file_, line, "a paragraph longer than 65535 characters");
        }
        // Flushed grows even when an error was reported, so later offsets stay consistent.
        builder_.Flushed += text.size();
        builder_.Paragraphs.push_back({wrapped, text});
    }

    // A target is resolved as a number if it starts with a digit, otherwise as a header name,
    // otherwise as a page name. It counts only if some page claimed that context, e.g. "7" with no
    // page {7} gives nullopt.
    std::optional<uint16_t> Target(const std::string& target) const {
        std::optional<uint16_t> context;
        if (!target.empty() && std::isdigit(uint8_t(target[0]))) {
            context = ParseNumber(target);
        } else if (auto it = headerNames_.find(target); it != headerNames_.end()) {
            context = it->second;
        } else if (auto page = pageNames_.find(target); page != pageNames_.end()) {
            context = page->second;
        }
        if (context && owners_.count(*context) == 0) return std::nullopt;
        return context;
    }

    struct Builder {
        std::vector<HelpParagraph> Paragraphs;
        std::vector<PendingReference> References;
        std::string Fixed;   // fixed lines waiting to become one unwrapped paragraph
        size_t Flushed = 0;  // length of the paragraphs made so far
    };

    // Refers to the caller's map, which must outlive the Compiler.
    const ContextNames& headerNames_;
    ContextNames pageNames_;
    // The page that claimed each context: its file and heading line.
    std::map<uint16_t, std::pair<std::string, int>> owners_;
    std::vector<PageDraft> drafts_;
    Builder builder_;
    std::string file_;
    CompiledHelp result_;
};

}  // namespace

// The form is "file:line: message", e.g. "a.txt:2: a tab character (use blanks)".
std::string HelpDiagnostic::Text() const {
    return File + ":" + std::to_string(Line) + ": " + Message;
}

CompiledHelp CompileHelp(const std::vector<HelpSource>& sources, const ContextNames& names) {
    return Compiler(names).Run(sources);
}

// The stream is owned by the writer. Writing stops at the first page that cannot be added, and the
// result of Close decides success.
bool WriteHelp(const CompiledHelp& help, std::unique_ptr<TStream> stream) {
    HelpFileReader writer(std::move(stream));
    if (!writer.Writing()) return false;
    for (const CompiledPage& page : help.Pages) {
        if (!writer.AddPage(page.Contexts, page.Page)) return false;
    }
    return writer.Close();
}
