// Data language: decodes the bytes as a text file is decoded (by its byte-order mark), parses them and reads the
// tree back through the settings accessor, every value in every form.
#include <cstddef>
#include <cstdint>

#include "base/AslLanguage.h"
#include "base/LanguageAccessor.h"
#include "base/TextFile.h"

namespace {

void ReadValues(cDataAccessor::cNode& node, const char16_t* name)
{
    int32_t integer = 0;
    uint32_t colour = 0;
    int64_t wide = 0;
    uint8_t byte = 0;
    int8_t small = 0;
    bool flag = false;
    float real = 0.0f;
    Container::cWideString text;
    cRect rect;
    cPoint point;
    cPointF pointF;
    node.ExchangeInt(name, integer);
    node.ExchangeUInt(name, colour);
    node.ExchangeInt64(name, wide);
    node.ExchangeByte(name, byte);
    node.ExchangeSignedChar(name, small);
    node.ExchangeBool(name, flag);
    node.ExchangeFloat(name, real);
    node.ExchangeString(name, text);
    node.ExchangeRect(name, rect);
    node.ExchangeIntPair(name, point);
    node.ExchangeFloatPair(name, pointF);
}

// Visits every tree node once, through Item; named children are also looked up by name. The depth is bounded by
// the parser.
void Walk(cLanguageAccessor::cLanguageNode& node)
{
    const AS::cLanguage::cNode* data = node.GetData();
    const int32_t count = node.Count();
    for (int32_t i = 0; i < count; ++i) {
        const char16_t* name = data->GetChild(i)->GetName().GetBuffer();
        if (name) {
            ReadValues(node, name);
            node.Child(name);
        }
        if (auto* item = static_cast<cLanguageAccessor::cLanguageNode*>(node.Item(i)))
            Walk(*item);
    }
    node.Item(count);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Container::cWideString text;
    if (!Storage::DecodeText(data, size, text))
        return 0;
    AS::cLanguage document;
    document.Parse(text);
    cLanguageAccessor accessor;
    accessor.Attach(document.GetRoot());
    Walk(*static_cast<cLanguageAccessor::cLanguageNode*>(accessor.GetRoot()));
    return 0;
}
