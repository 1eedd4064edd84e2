/*
 * Reads and writes the language text format: a lexer feeds cParser, which builds a tree of
 * cLanguage::cNode by recursive descent, and cWriter turns a tree back into text. A node has a
 * name and either a scalar (integer, real, bool or string) or children; the numeric scalars share
 * one 32-bit slot, and the type tag decides how it is read. Saving builds the whole UTF-16LE text
 * with its byte-order mark, writes it to a temporary file through WriteAll and only then replaces
 * the target. g_writeLimit, set through LanguageTesting::SetWriteLimit, lets a test make WriteAll
 * fail after a given number of bytes.
 */
#include "base/AslLanguage.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdarg>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "base/AslLanguage_p.h"
#include "base/File.h"
#include "base/Format.h"
#include "base/Lexer.h"
#include "base/ReplaceFile.h"
#include "base/TextFile.h"

namespace AS {
namespace {

// These are the messages Fail stores in the caller's error text; parsing stops at the first one.
const char16_t kErrorIdOrValue[] = u"id or value is required";
const char16_t kErrorEquals[] = u"= is required";
const char16_t kErrorUnknownLexeme[] = u"unknown lexeme";
const char16_t kErrorEndOfFile[] = u"unexpected end of file";
const char16_t kErrorCommaOrBrace[] = u", or } is required";
const char16_t kErrorRightOperand[] = u"invalid right operand";
const char16_t kErrorTooDeep[] = u"blocks are nested too deeply";

// The number of bytes WriteAll may write before it fails; any negative value, the default
// included, means no limit.
std::atomic<int64_t> g_writeLimit{-1};

// The decimal integer of an integer token ('-' and digits) as strtol reads it, saturated to 32 bits.
int32_t IntegerValue(const Container::cWideString& text)
{
    const char16_t* p = text.GetText();
    const bool negative = *p == u'-';
    if (negative)
        ++p;
    // The negative limit is 2147483648, so "-2147483648" reads exactly, while a longer run such as
    // "99999999999" stops at 2147483647.
    const int64_t limit =
        negative ? -int64_t(std::numeric_limits<int32_t>::min()) : int64_t(std::numeric_limits<int32_t>::max());
    int64_t magnitude = 0;
    for (; *p >= u'0' && *p <= u'9'; ++p) {
        magnitude = magnitude * 10 + (*p - u'0');
        if (magnitude > limit) {
            magnitude = limit;
            break;
        }
    }
    return int32_t(negative ? -magnitude : magnitude);
}

// A real token ('-', digits, '.', digits) read as a double, as atof does, then stored as a float.
float RealValue(const Container::cWideString& text)
{
    const int32_t length = text.GetLength();
    // A real token holds only ASCII, so each unit narrows to one char; the fill character is
    // overwritten.
    std::string ascii(size_t(length), '0');
    bool nonZeroIntegerDigit = false;
    bool beforePoint = true;
    for (int32_t i = 0; i < length; ++i) {
        const char16_t ch = text.GetBuffer()[i];
        ascii[size_t(i)] = char(ch);
        if (ch == u'.')
            beforePoint = false;
        else if (beforePoint && ch >= u'1' && ch <= u'9')
            nonZeroIntegerDigit = true;
    }
    double value = 0.0;
    const auto result = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    // On out_of_range from_chars leaves value unset, so the result is chosen here: 400 integer
    // digits give infinity, and "0." followed by 400 zeros and a 1 gives 0, each with the sign of
    // a leading '-'.
    if (result.ec == std::errc::result_out_of_range) {
        // Without an exponent only a huge integer part overflows; otherwise the value is too small for a double.
        value = nonZeroIntegerDigit ? std::numeric_limits<double>::infinity() : 0.0;
        if (!ascii.empty() && ascii[0] == '-')
            value = -value;
    }
    return float(value);
}

class cParser {
public:
    cParser(cLexer& lexer, Container::cWideString& error) : m_lexer(lexer), m_error(error) {}

    bool Statement(cLanguage::cNode& node)
    {
        const int32_t code = m_lexer.GetCode();
        // Relies on the lexer's codes from kInteger to kString being consecutive; Block relies on
        // the same from kIdentifier.
        if (code == cLexer::kOpenBrace || (code >= cLexer::kInteger && code <= cLexer::kString))
            return Value(node);
        switch (code) {
        case cLexer::kIdentifier:
            // The name is set on the node the caller passed, which Block created unnamed.
            node.SetName(m_lexer.GetText().GetBuffer());
            switch (m_lexer.Advance()) {
            case cLexer::kCloseBrace:
            case cLexer::kComma:
            case cLexer::kEnd:
                return true; // a bare name
            case cLexer::kEquals:
                m_lexer.Advance();
                return Value(node);
            case cLexer::kUnknown:
                return Fail(kErrorUnknownLexeme);
            default:
                return Fail(kErrorEquals);
            }
        case cLexer::kEnd:
            return true;
        case cLexer::kUnknown:
            return Fail(kErrorUnknownLexeme);
        default:
            return Fail(kErrorIdOrValue);
        }
    }

private:
    bool Value(cLanguage::cNode& node)
    {
        switch (m_lexer.GetCode()) {
        case cLexer::kInteger:
            node.SetInt(IntegerValue(m_lexer.GetText()));
            break;
        case cLexer::kReal:
            node.SetFloat(RealValue(m_lexer.GetText()));
            break;
        case cLexer::kTrue:
        case cLexer::kFalse:
            node.SetBool(m_lexer.GetCode() == cLexer::kTrue);
            break;
        case cLexer::kString:
            node.SetString(m_lexer.GetText());
            break;
        case cLexer::kOpenBrace: {
            // The depth check caps recursion on nested braces; m_depth is restored after Block
            // whether it succeeded or failed.
            if (m_depth >= cLanguage::kMaxDepth)
                return Fail(kErrorTooDeep);
            m_lexer.Advance();
            ++m_depth;
            const bool ok = Block(node);
            --m_depth;
            return ok;
        }
        default:
            return Fail(kErrorRightOperand);
        }
        // Scalars move past their own token here; Block has already consumed its closing brace,
        // which is why the brace case returned above.
        m_lexer.Advance();
        return true;
    }

    // After '{': items become new unnamed children, each parsed as a statement.
    bool Block(cLanguage::cNode& node)
    {
        bool expectItem = true;
        for (;;) {
            const int32_t code = m_lexer.GetCode();
            if (code == cLexer::kCloseBrace) {
                m_lexer.Advance();
                return true;
            }
            if (code == cLexer::kComma) {
                m_lexer.Advance();
                // The flag makes commas alternate with items: "{1, 2,}" is accepted with its
                // trailing comma, while "{,1}", "{1,,2}" and "{1 2}" fail with ", or } is
                // required".
                expectItem = !expectItem;
                continue;
            }
            if (code == cLexer::kEnd)
                return Fail(kErrorEndOfFile);
            if (code == cLexer::kUnknown)
                return Fail(kErrorUnknownLexeme);
            if (!expectItem)
                return Fail(kErrorCommaOrBrace);
            if (code != cLexer::kOpenBrace && (code < cLexer::kIdentifier || code > cLexer::kString))
                return Fail(kErrorIdOrValue);
            // AddItem appends the child before it is parsed, so an item that fails stays in the
            // tree.
            if (!Statement(*node.AddItem()))
                return false;
            expectItem = false;
        }
    }

    bool Fail(const char16_t* message)
    {
        // Only the latest message is kept; since every failure returns at once, that is the
        // innermost one.
        m_error.Assign(message);
        return false;
    }

    cLexer& m_lexer;
    Container::cWideString& m_error;
    int32_t m_depth = 0;
};

// The writer builds the whole text in memory first.
class cWriter {
public:
    void Node(const cLanguage::cNode& node, int32_t depth)
    {
        const bool named = !node.GetName().IsEmpty();
        Indent(depth);
        if (node.GetChildCount() == 0) {
            if (named)
                Put(node.GetName());
            // A leaf whose type carries no value text, such as an empty block, is written as its
            // name alone.
            if (!HasValueText(node.GetType()))
                return;
            if (named)
                Put(u" = ");
            ValueText(node);
            return;
        }
        if (named) {
            Put(node.GetName());
            Put(u" = {");
        } else {
            Put(u"{");
        }
        Put(u"\r\n");
        const int32_t count = node.GetChildCount();
        for (int32_t i = 0; i < count; ++i) {
            const cLanguage::cNode& child = *node.GetChild(i);
            // A bare value that is not the first child starts its line.
            const bool bare = child.GetChildCount() == 0 && child.GetName().IsEmpty();
            // Example: a node named a of type kList holding 1, 2 and 3 writes "a = {", then
            // "\t1,2,3" on one line, then "}", because later bare values get no indent.
            Node(child, i > 0 && bare ? 0 : depth + 1);
            if (i + 1 < count)
                Put(node.GetType() == cLanguage::cNode::kList ? u"," : u",\r\n");
        }
        Put(u"\r\n");
        Indent(depth);
        Put(u"}");
    }

    void Put(const char16_t* text) { m_text.append(text); }
    void Put(const Container::cWideString& text) { m_text.append(text.GetText(), size_t(text.GetLength())); }

    // UTF-16LE with the byte-order mark.
    std::vector<unsigned char> Bytes() const
    {
        std::vector<unsigned char> bytes;
        bytes.reserve(2 + m_text.size() * 2);
        bytes.push_back(0xFF);
        bytes.push_back(0xFE);
        for (const char16_t unit : m_text) {
            // The low byte goes first: u'A' (0x0041) becomes 41 00.
            bytes.push_back(static_cast<unsigned char>(unit & 0xFF));
            bytes.push_back(static_cast<unsigned char>(unit >> 8));
        }
        return bytes;
    }

private:
    static bool HasValueText(int32_t type)
    {
        return type == cLanguage::cNode::kInteger || type == cLanguage::cNode::kReal ||
               type == cLanguage::cNode::kBool || type == cLanguage::cNode::kString;
    }

    void Indent(int32_t depth) { m_text.append(size_t(depth), u'\t'); }

    void Formatted(const char16_t* format, ...)
    {
        char16_t buffer[Container::kFormatMaxLength + 2];
        va_list args;
        va_start(args, format);
        const int32_t count = Container::FormatText(buffer, int32_t(std::size(buffer)), format, args);
        va_end(args);
        m_text.append(buffer, size_t(count));
    }

    void ValueText(const cLanguage::cNode& node)
    {
        switch (node.GetType()) {
        case cLanguage::cNode::kInteger:
            Formatted(u"%d", node.GetInt());
            break;
        case cLanguage::cNode::kReal:
            // %f writes six decimals, so 0.5 becomes "0.500000" and magnitudes below 0.0000005
            // become "0.000000".
            Formatted(u"%f", double(node.GetFloat()));
            break;
        case cLanguage::cNode::kBool:
            Put(node.GetBool() ? u"true" : u"false");
            break;
        case cLanguage::cNode::kString:
            Quoted(node.GetString());
            break;
        default:
            break;
        }
    }

    void Quoted(const Container::cWideString& text)
    {
        m_text.push_back(u'"');
        const char16_t* units = text.GetText();
        for (int32_t i = 0, n = text.GetLength(); i < n; ++i) {
            // Only backspace, tab, line feed, carriage return, the quote and the backslash are
            // escaped, and every other unit is copied unchanged; for example, a"b is written with
            // its quote as \".
            switch (const char16_t ch = units[i]) {
            case 8:
                Put(u"\\b");
                break;
            case 9:
                Put(u"\\t");
                break;
            case 10:
                Put(u"\\n");
                break;
            case 13:
                Put(u"\\r");
                break;
            case u'"':
                Put(u"\\\"");
                break;
            case u'\\':
                Put(u"\\\\");
                break;
            default:
                m_text.push_back(ch);
                break;
            }
        }
        m_text.push_back(u'"');
    }

    std::u16string m_text;
};

// Writes the bytes to an open file; false when any write fails (or the test limit is reached).
bool WriteAll(FILE* stream, const std::vector<unsigned char>& bytes)
{
    const int64_t limit = g_writeLimit.load();
    size_t written = 0;
    while (written < bytes.size()) {
        size_t chunk = std::min<size_t>(bytes.size() - written, 65536);
        bool fail = false;
        // Example: a limit of 100000 with 150000 bytes writes a first chunk of 65536, cuts the
        // second to 34464 and writes it, and then returns false.
        if (limit >= 0 && uint64_t(written + chunk) > uint64_t(limit)) {
            chunk = size_t(limit) > written ? size_t(limit) - written : 0;
            fail = true;
        }
        if (chunk && std::fwrite(bytes.data() + written, 1, chunk, stream) != chunk)
            return false;
        if (fail)
            return false;
        written += chunk;
    }
    // Buffered bytes reach the file only on flush, so its result and the stream's error flag
    // decide success.
    return std::fflush(stream) == 0 && !std::ferror(stream);
}

} // namespace

namespace LanguageTesting {

void SetWriteLimit(int64_t bytes)
{
    g_writeLimit.store(bytes);
}

} // namespace LanguageTesting

// ---- cLanguage::cNode

cLanguage::cNode::~cNode() = default;

cLanguage::cNode* cLanguage::cNode::AddChild(const char16_t* name)
{
    // Children are held by unique_ptr, so the returned pointer stays valid as the vector grows,
    // until Clear runs or the node is destroyed.
    auto child = std::make_unique<cNode>();
    child->m_name.Assign(name);
    m_children.push_back(std::move(child));
    return m_children.back().get();
}

cLanguage::cNode* cLanguage::cNode::AddItem()
{
    m_children.push_back(std::make_unique<cNode>());
    return m_children.back().get();
}

cLanguage::cNode* cLanguage::cNode::FindChild(const char16_t* name) const
{
    if (!name)
        return nullptr;
    for (const auto& child : m_children) {
        // Children whose name has no buffer are skipped; when names repeat, the first match wins.
        if (child->m_name.GetBuffer() && child->m_name.IsEqual(name))
            return child.get();
    }
    return nullptr;
}

bool cLanguage::cNode::GetChildBool(const char16_t* name, bool& out) const
{
    const cNode* child = FindChild(name);
    if (!child)
        return false;
    // Numbers are true when non-zero and strings when non-empty; any other type gives false and
    // leaves out untouched.
    switch (child->m_type) {
    case kInteger:
        out = child->GetInt() != 0;
        return true;
    case kReal:
        out = child->GetFloat() != 0.0f;
        return true;
    case kBool:
        out = child->GetBool();
        return true;
    case kString:
        out = !child->m_string.IsEmpty();
        return true;
    default:
        return false;
    }
}

float cLanguage::cNode::GetFloat() const
{
    float value;
    // memcpy copies the float's bits out of the shared slot without reinterpreting the pointer.
    std::memcpy(&value, &m_value, sizeof(value));
    return value;
}

void cLanguage::cNode::SetInt(int32_t value)
{
    m_type = kInteger;
    // The value is stored as its unsigned bit pattern, so -1 is held as 0xFFFFFFFF.
    m_value = uint32_t(value);
}

void cLanguage::cNode::SetFloat(float value)
{
    m_type = kReal;
    std::memcpy(&m_value, &value, sizeof(value));
}

void cLanguage::cNode::SetBool(bool value)
{
    m_type = kBool;
    m_value = value ? 1 : 0;
}

void cLanguage::cNode::SetString(const Container::cWideString& value)
{
    m_type = kString;
    m_string.Copy(value);
}

void cLanguage::cNode::Clear()
{
    m_name.Free();
    m_type = kBlock;
    m_value = 0;
    m_string.Free();
    m_children.clear();
}

// ---- cLanguage

bool cLanguage::Parse(const char16_t* text, int32_t length)
{
    // Both the tree and the error text are reset first, so after a syntax error m_error holds the
    // message and the tree keeps what was built before it.
    m_root.Clear();
    m_error.Free();
    cLexer lexer;
    lexer.SetText(text, length);
    // The parser reads the current token without advancing first, so the lexer has to be primed
    // with the first token.
    lexer.Advance();
    cParser(lexer, m_error).Statement(m_root);
    return true;
}

bool cLanguage::ParseFile(const char16_t* path)
{
    Container::cWideString text;
    // A null path or a file that cannot be read gives false without touching the tree.
    if (!path || !Storage::ReadTextFile(text, path))
        return false;
    return Parse(text);
}

bool cLanguage::SaveFile(const char16_t* path) const
{
    if (!path)
        return false;
    cWriter writer;
    // A root with no name and no children writes nothing but the byte-order mark.
    if (!m_root.GetName().IsEmpty() || m_root.GetChildCount() > 0) {
        writer.Node(m_root, 0);
        writer.Put(u";\r\n");
    }
    const std::vector<unsigned char> bytes = writer.Bytes();

    Container::cWideString temporary;
    if (!Storage::CreateTempFile(path, temporary))
        return false;
    Storage::cFile file;
    bool ok = file.Open(temporary.GetBuffer(), "wb") && WriteAll(file.GetStream(), bytes);
    // Close runs even when opening or writing failed, and its result counts, so a failed close
    // also fails the save.
    ok = file.Close() == 0 && ok;
    if (ok && Storage::ReplaceFile(temporary.GetBuffer(), path))
        return true;
    // On any failure the temporary file is removed; the target is never written directly.
    Storage::RemoveFile(temporary.GetBuffer());
    return false;
}

} // namespace AS
