/*
 * Turns script text into ScriptLine records. split() cuts at newlines and numbers the pieces;
 * parseLine() checks one piece for control bytes, then strips the byte-order mark, comment and
 * outer blanks before cutting words. A fault ends the parsing of that line at once, leaving its
 * command empty.
 */
#include "driver/ScriptReader.h"

#include <cstdio>

namespace driver {
namespace {

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

std::string trim(const std::string& text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

// The line without its comment.
std::string stripComment(const std::string& text)
{
    // With "tap LEVEL#2 # go" the first '#' follows '2' and stays; the second follows a space, so
    // "tap LEVEL#2 " is returned.
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '#' && (i == 0 || isBlank(text[i - 1])))
            return text.substr(0, i);
    return text;
}

// "" when the line is plain text; else which byte is not, and where.
std::string findControlByte(const std::string& text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Unsigned, so that UTF-8 bytes from 0x80 up do not turn negative where char is signed and
        // pass for control bytes.
        const auto byte = static_cast<unsigned char>(text[i]);
        // A CRLF file leaves '\r' as the last byte once split() has cut at '\n'. It passes here
        // and trim() removes it as a blank; elsewhere in the line it is a fault.
        const bool trailingReturn = byte == '\r' && i + 1 == text.size();
        if ((byte < 0x20 && byte != '\t' && !trailingReturn) || byte == 0x7f) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "0x%02x", byte);
            return std::string("the line holds the control byte ") + hex + " at column " + std::to_string(i + 1) +
                   "; scripts are plain text";
        }
    }
    return {};
}

} // namespace

ScriptLine ScriptReader::parseLine(const std::string& text, int number)
{
    ScriptLine line;
    line.number = number;
    // Runs on the raw text, so a control byte inside a comment is a fault too.
    line.fault = findControlByte(text);
    if (!line.fault.empty())
        return line;
    // Editors on some systems begin a UTF-8 file with a byte-order mark; it is no part of the text.
    const bool byteOrderMark = number == 1 && text.rfind(kByteOrderMark, 0) == 0;
    const std::string body = trim(stripComment(byteOrderMark ? text.substr(sizeof kByteOrderMark - 1) : text));
    std::size_t i = 0;
    while (i < body.size()) {
        while (i < body.size() && isBlank(body[i]))
            ++i;
        std::size_t start = i;
        while (i < body.size() && !isBlank(body[i]))
            ++i;
        if (i > start) {
            std::string word = body.substr(start, i - start);
            if (line.command.empty()) {
                line.command = word;
                // Keeps the spacing between words, which args loses: "tap NEW  GAME" gives args
                // NEW and GAME, but rest "NEW  GAME".
                line.rest = trim(body.substr(i));
            } else {
                line.args.push_back(word);
            }
        }
    }
    return line;
}

std::vector<ScriptLine> ScriptReader::split(const std::string& script)
{
    std::vector<ScriptLine> lines;
    std::size_t start = 0;
    int number = 1;
    // `<=` lets an empty last piece through, which is then dropped as blank. For "a\nb" start goes
    // 0, 2, 4 and the loop ends, as 4 is past the size of 3.
    while (start <= script.size()) {
        std::size_t end = script.find('\n', start);
        if (end == std::string::npos)
            end = script.size();
        ScriptLine line = parseLine(script.substr(start, end - start), number);
        if (!line.command.empty() || !line.fault.empty())
            lines.push_back(line);
        start = end + 1;
        ++number;
    }
    return lines;
}

} // namespace driver
