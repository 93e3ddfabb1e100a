/*
 * Turns untrusted bytes into text that a terminal shows without obeying it. Both public functions
 * share one loop, which copies printable ASCII and escapes the rest; for names it first asks a
 * UTF-8 decoder whether a whole letter starts at the current byte, and copies that letter
 * unchanged.
 */
#include "platform/visible_text.h"

namespace pelmora {

namespace {

// The length of the well-formed UTF-8 letter at text[at], from U+00A0 on (the C1 controls
// below it are escaped); 0 when there is none.
std::size_t utf8Letter(const std::string& text, std::size_t at)
{
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    const std::size_t length = lead >= 0xc2 && lead <= 0xdf ? 2 : lead >= 0xe0 && lead <= 0xef ? 3
                               : lead >= 0xf0 && lead <= 0xf4                                  ? 4
                                                                                               : 0;
    if (length == 0 || at + length > text.size())
        return 0;
    // The shift leaves the lead byte's payload bits: for c3 a9 the mask is 0x1f, giving 3, and the
    // next byte's 0x29 makes it 0xe9.
    unsigned long code = lead & (0x7f >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xc0) != 0x80)
            return 0;
        code = code << 6 | (byte(at + i) & 0x3f);
    }
    // Indexed by length, these minimums refuse letters spelt with more bytes than they need; the
    // 0xa0 also refuses c2 85, a C1 control.
    const unsigned long smallest[] = {0, 0, 0xa0, 0x800, 0x10000};
    const bool surrogate = code >= 0xd800 && code <= 0xdfff;
    return code >= smallest[length] && code <= 0x10ffff && !surrogate ? length : 0;
}

std::string shownSafely(const std::string& text, std::size_t mostChars, bool lettersKept)
{
    static const char hexDigits[] = "0123456789abcdef";
    std::string shown;
    for (std::size_t i = 0; i < text.size();) {
        // The limit counts bytes of the input, not of the output, and is tested only between
        // letters, so a letter begun before it is kept whole.
        if (i >= mostChars) {
            shown += "...";
            break;
        }
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // When no letter is found, just this one byte is escaped and the next is judged afresh.
        if (const std::size_t letter = lettersKept && c >= 0x80 ? utf8Letter(text, i) : 0) {
            shown.append(text, i, letter);
            i += letter;
            continue;
        }
        if (c == '\\')
            shown += "\\\\";
        else if (c == '\t')
            shown += "\\t";
        else if (c == '\r')
            shown += "\\r";
        else if (c == '\n')
            shown += "\\n";
        else if (c < 0x20 || c >= 0x7f)
            shown += {'\\', 'x', hexDigits[c >> 4], hexDigits[c & 0xf]};
        else
            shown += char(c);
        ++i;
    }
    return shown;
}

}  // namespace

std::string visibleText(const std::string& text, std::size_t mostChars)
{
    return shownSafely(text, mostChars, false);
}

std::string visibleName(const std::string& name) { return shownSafely(name, 256, true); }

}  // namespace pelmora
