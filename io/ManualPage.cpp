/*
 * Renders the synopsis, the name line and the parts of ManualText as one string for each form.
 * Each of the three public functions walks the same lists in the same order and differs in its
 * markup, its escaping and what it leaves out. Wrap lays out the terminal's text in columns; Roff
 * and RoffTerm escape and set the fonts of the manual page; XmlEscaped does the escaping for HTML.
 * Nothing is kept between calls, so the same version gives the same string each time.
 */
#include "ManualPage.h"
#include "ManualText.h"
#include "XmlText.h"

#include <string_view>
#include <vector>

namespace ostivo {

namespace {

using manual::Item;
using manual::kName;
using manual::Part;
using manual::Parts;

// --- Plain text -------------------------------------------------------------------------------

void Wrap(std::string& out, std::string_view text, std::size_t indent, std::size_t width) {
    // `column` counts the bytes on the current line, the indent included, so one byte is taken as
    // one column. Empty text still gives a line, of the indent alone.
    std::size_t column = indent;
    out.append(indent, ' ');
    bool lineEmpty = true;
    while (!text.empty()) {
        const std::size_t space = text.find(' ');
        const std::string_view word = text.substr(0, space);
        text = space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
        // The 1 is the space before the word. With a width of 79 and column 75, a word of three
        // bytes ends at 79 and stays, one of four goes to the next line. A word too long for any
        // line is written on an empty one and runs over, since `lineEmpty` rules out another
        // break.
        if (!lineEmpty && column + 1 + word.size() > width) {
            out += '\n';
            out.append(indent, ' ');
            column = indent;
            lineEmpty = true;
        }
        if (!lineEmpty) {
            out += ' ';
            ++column;
        }
        out += word;
        column += word.size();
        lineEmpty = false;
    }
    out += '\n';
}

// The last column that Wrap fills, counted from the left edge and not from the indent: an option's
// text, indented by 30, has 49 columns.
constexpr std::size_t kWidth = 79;
// Where the text of an item begins; the term stands to its left, or on a line of its own when too
// long.
constexpr std::size_t kTermColumn = 30;

// --- roff -------------------------------------------------------------------------------------

// Text for roff: a backslash escaped, a minus sign as \- where an option or a dash for standard
// input begins, a line that would start with a control character guarded.
std::string Roff(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A bare backslash would start a roff escape. At the end of an example line it would also
        // join the next line to it.
        if (c == '\\') {
            out += "\\e";
        } else if (c == '-' && (i == 0 || text[i - 1] == ' ' || text[i - 1] == '-' ||
                                text[i - 1] == '(' || text[i - 1] == ',')) {
            // The test looks at the source text, so both dashes of "--set" are escaped, the second
            // because a dash stands before it, while the one in "two-stroke" stays a plain hyphen.
            out += "\\-";
        } else {
            out += c;
        }
    }
    // \& prints nothing but takes the first place on the line, so a dot or an apostrophe there
    // isn't read as a request. Only the start of the text is guarded, so the text must hold no
    // newline.
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) {
        out.insert(0, "\\&");
    }
    return out;
}

// A word counts as a placeholder when it has a capital and no small letter: KEY=VALUE does, while
// --help, FILE.csv and a bare number such as an exit status don't and are set in bold. The two
// paper sizes are exceptions, being values to type as they stand.
bool IsPlaceholder(std::string_view word) {
    bool letter = false;
    for (const char c : word) {
        if (c >= 'a' && c <= 'z') {
            return false;
        }
        letter = letter || (c >= 'A' && c <= 'Z');
    }
    return letter && word != "A4" && word != "A3";
}

// A term or synopsis line: option words in bold, placeholders (FILE, KEY=VALUE) in italics.
std::string RoffTerm(std::string_view term) {
    std::string out;
    // Takes one word a turn. "[--set KEY=VALUE]..." becomes [\fB\-\-set\fR \fIKEY=VALUE\fR]...
    // with the brackets and dots outside the fonts.
    while (!term.empty()) {
        const std::size_t space = term.find(' ');
        std::string_view word = term.substr(0, space);
        term = space == std::string_view::npos ? std::string_view() : term.substr(space + 1);
        if (!out.empty()) {
            out += ' ';
        }
        // Brackets and ellipses around a word stay in the roman face.
        std::size_t lead = 0;
        while (lead < word.size() && word[lead] == '[') {
            ++lead;
        }
        std::size_t tail = word.size();
        // Stopping at `lead` keeps the two ends from overlapping in a word made of such characters
        // alone; its core is then empty and gets no font.
        while (tail > lead &&
               (word[tail - 1] == ']' || word[tail - 1] == '.' || word[tail - 1] == ',')) {
            --tail;
        }
        const std::string_view core = word.substr(lead, tail - lead);
        out += std::string(word.substr(0, lead));
        // A bar standing alone separates alternatives and stays roman; bars within a word, as in
        // on|off, belong to the word and share its font.
        if (core == "|") {
            out += "|";
        } else if (!core.empty()) {
            out += (IsPlaceholder(core) ? "\\fI" : "\\fB") + Roff(core) + "\\fR";
        }
        // The tail goes through Roff by itself, so the dots of "DESIGN..." get the \& guard
        // although they don't start a line; it prints nothing there.
        out += Roff(word.substr(tail));
    }
    return out;
}

// --- HTML -------------------------------------------------------------------------------------

}  // namespace

// Writes titles, paragraphs and items but not a part's `lines`, so the example commands appear
// only in the manual page and the HTML.
std::string HelpText(const std::string& version, bool exportOnly) {
    std::string out = "Ostivo " + version + ", the expansion chamber designer.\n\nUsage:\n";
    for (const std::string_view line : manual::Synopsis()) {
        // The synopsis lines carry no mark of their command; the word "export" in the text picks
        // them, which now keeps two of the six.
        if (!exportOnly || line.find("export") != std::string_view::npos) {
            out += "  " + std::string(line) + '\n';
        }
    }
    for (const Part& part : Parts()) {
        // `inHelp` decides for both kinds of help, `windowOnly` just for that of the export
        // command.
        if (!part.inHelp || (exportOnly && part.windowOnly)) {
            continue;
        }
        // Keeps the first letter and lowers the other capitals: "EXIT STATUS" becomes "Exit
        // status:". Only A to Z are changed.
        out += '\n' + std::string(part.title.substr(0, 1));
        for (const char c : part.title.substr(1)) {
            out += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        }
        out += ":\n";
        for (const std::string_view paragraph : part.paragraphs) {
            Wrap(out, paragraph, 2, kWidth);
        }
        for (const Item& item : part.items) {
            std::string entry = "  " + std::string(item.term);
            // At least two spaces have to remain between term and text, so with the two in front a
            // term of up to 26 bytes shares the line. A longer one gets its own line, and the
            // emptied entry tells the code below to leave the indent blank.
            if (entry.size() + 2 > kTermColumn) {
                out += entry + '\n';
                entry.clear();
            }
            std::string text;
            Wrap(text, item.text, kTermColumn, kWidth);
            if (!entry.empty()) {
                // Wrap has begun the text with 30 spaces; the term replaces as many of them as it
                // is long, so the text keeps its column.
                text.replace(0, entry.size(), entry);
            }
            out += text;
        }
    }
    out += "\nThe manual page (man ostivo) tells more.\n";
    return out;
}

// Walks all the parts without looking at `inHelp` or `windowOnly`: the page holds the whole
// manual.
std::string ManualRoff(const std::string& version) {
    std::string out = ".\\\" The manual page of Ostivo, made from the program's own text.\n";
    // The empty third-line argument is the page's date; left empty, the page depends on nothing
    // but the version and the text.
    out += ".TH OSTIVO 1 \"\" \"Ostivo " + version + "\" \"User Commands\"\n";
    out += ".SH NAME\n" + Roff(kName) + '\n';
    out += ".SH SYNOPSIS\n";
    bool first = true;
    for (const std::string_view line : manual::Synopsis()) {
        // roff fills source lines into one paragraph, so a break is needed between two usages, but
        // not before the first.
        out += first ? "" : ".br\n";
        first = false;
        out += RoffTerm(line) + '\n';
    }
    for (const Part& part : Parts()) {
        out += ".SH " + std::string(part.title) + '\n';
        for (const std::string_view paragraph : part.paragraphs) {
            out += ".PP\n" + Roff(paragraph) + '\n';
        }
        for (const Item& item : part.items) {
            // .TP takes the next source line as the tag and what follows as the indented body, so
            // the term has to stay on one line.
            out += ".TP\n" + RoffTerm(item.term) + '\n' + Roff(item.text) + '\n';
        }
        if (!part.lines.empty()) {
            // .nf stops the filling, so commands keep their line breaks and the leading spaces of
            // a continued line; .fi and .RE undo the mode and the indent before the next part.
            out += ".PP\n.RS 4\n.nf\n";
            for (const std::string_view line : part.lines) {
                out += Roff(line) + '\n';
            }
            out += ".fi\n.RE\n";
        }
    }
    return out;
}

// The tags are written here as they are, and the text between them passes through XmlEscaped, the
// version too, so a manual text such as "Edit > Undo" can't be taken for markup. As in the roff
// page, no part is left out.
std::string ManualHtml(const std::string& version) {
    std::string out = "<html><body>\n<h1>Ostivo " + XmlEscaped(version) + "</h1>\n<p>" +
                      XmlEscaped(kName) + "</p>\n<h2>SYNOPSIS</h2>\n<pre>";
    for (const std::string_view line : manual::Synopsis()) {
        out += XmlEscaped(line) + '\n';
    }
    out += "</pre>\n";
    for (const Part& part : Parts()) {
        out += "<h2>" + XmlEscaped(part.title) + "</h2>\n";
        for (const std::string_view paragraph : part.paragraphs) {
            out += "<p>" + XmlEscaped(paragraph) + "</p>\n";
        }
        // The list's tags are written only for a part with items, so that no empty list stands in
        // the page.
        if (!part.items.empty()) {
            out += "<dl>\n";
            for (const Item& item : part.items) {
                out += "<dt><b>" + XmlEscaped(item.term) + "</b></dt><dd>" + XmlEscaped(item.text) +
                       "</dd>\n";
            }
            out += "</dl>\n";
        }
        if (!part.lines.empty()) {
            // The preformatted block keeps the line breaks and the four leading spaces of a
            // continued command.
            out += "<pre>";
            for (const std::string_view line : part.lines) {
                out += XmlEscaped(line) + '\n';
            }
            out += "</pre>\n";
        }
    }
    return out + "</body></html>\n";
}

}  // namespace ostivo
