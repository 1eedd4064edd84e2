#pragma once
// The settings accessor over a data-language tree: the caller loads the document from a file before reading and
// saves it after writing.

#include <memory>

#include "base/AslLanguage.h"
#include "base/DataAccessor.h"

// Each accessor node stands for one node of the tree (not owned). Reading takes the first child of a name and
// requires the value's type; writing always appends, so a name written twice is stored twice.
class cLanguageAccessor : public cDataAccessor {
public:
    class cLanguageNode : public cDataAccessor::cNode {
    public:
        explicit cLanguageNode(cDataAccessor* owner) : cNode(owner) {}

        AS::cLanguage::cNode* GetData() const { return m_data; }
        void SetData(AS::cLanguage::cNode* data) { m_data = data; }

        // Reading: the child at index, null when the index is out of range. Writing: a new unnamed child.
        cNode* Item(int32_t index) override;
        // Reading: the first child of that name, null when there is none. Writing: a new child of that name.
        cNode* Child(const char16_t* name) override;
        // The number of children of the tree node.
        int32_t Count() override;

        // Reading requires an integer (the 8-bit forms take its low byte, the 64-bit form its 32 bits with the
        // high half 0), a real for a float, a string for a text; a flag accepts an integer, real, boolean or
        // string. Writing stores 64-bit values as their low 32 bits and a null text as a null string.
        bool ExchangeUInt(const char16_t* name, uint32_t& value) override;
        bool ExchangeString(const char16_t* name, Container::cWideString& value) override;
        bool ExchangeInt(const char16_t* name, int32_t& value) override;
        bool ExchangeInt64(const char16_t* name, int64_t& value) override;
        bool ExchangeBool(const char16_t* name, bool& value) override;
        bool ExchangeFloat(const char16_t* name, float& value) override;
        bool ExchangeByte(const char16_t* name, uint8_t& value) override;
        bool ExchangeSignedChar(const char16_t* name, int8_t& value) override;

    private:
        // Wraps a tree node in a new accessor node owned by this one.
        cNode* Wrap(AS::cLanguage::cNode* data);
        // Reading: the first child of that name with the given type, else null.
        const AS::cLanguage::cNode* Find(const char16_t* name, int32_t type) const;
        // Writing: a new child of that name, null without a tree node.
        AS::cLanguage::cNode* Add(const char16_t* name);
        bool ExchangeInteger(const char16_t* name, int32_t& value);

        AS::cLanguage::cNode* m_data = nullptr;
    };

    // Reading; the root has no tree node until Attach.
    cLanguageAccessor();

    // Makes `data` (usually a document's root) the tree node of the root. It stays the caller's.
    void Attach(AS::cLanguage::cNode& data);

    std::unique_ptr<cNode> NewNode() override;
};
