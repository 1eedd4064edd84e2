#pragma once
// The data language: a document of named values and blocks, parsed from text and saved as a UTF-16LE file.

#include <cstdint>
#include <memory>
#include <vector>

#include "base/WideString.h"

namespace AS {

// One document: a single top-level statement parsed into the root node, and the message of the last parse
// error (null when the last parse met none).
//
// Grammar: a statement is an identifier, optionally followed by "=" and a value, or a bare value; a value is an
// integer, a real, true, false, a quoted string or a block of statements in braces, separated by commas. What
// follows the first statement (the final ";" of saved files) is ignored.
class cLanguage {
public:
    // Blocks nested deeper than this end the parse with an error; the parser recurses once per level.
    static constexpr int32_t kMaxDepth = 256;

    class cNode {
    public:
        // Value types.
        enum : int32_t {
            kBlock = 0, // also a name without a value
            kInteger = 1,
            kReal = 3,
            kBool = 4,
            kString = 5,
            kList = 6, // written like a block with its items on one line; never produced by the parser
        };

        cNode() = default;
        virtual ~cNode();

        cNode(const cNode&) = delete;
        cNode& operator=(const cNode&) = delete;

        // Appends a new node named with a copy of `name` (null gives an unnamed node) and returns it.
        cNode* AddChild(const char16_t* name);
        // Appends a new unnamed node and returns it.
        cNode* AddItem();
        // The first child whose name equals `name` exactly (case-sensitive); unnamed children are skipped.
        cNode* FindChild(const char16_t* name) const;
        // The named child as a flag: an integer or real gives value != 0, a boolean its value, a string
        // "not empty". False, `out` unchanged, for a missing child, a block or a list.
        bool GetChildBool(const char16_t* name, bool& out) const;

        const Container::cWideString& GetName() const { return m_name; }
        void SetName(const char16_t* name) { m_name.Assign(name); }
        int32_t GetType() const { return m_type; }
        void SetType(int32_t type) { m_type = type; }

        // The value slot, read as the given type whatever the node's type.
        int32_t GetInt() const { return int32_t(m_value); }
        float GetFloat() const;
        bool GetBool() const { return (m_value & 0xFF) != 0; }
        const Container::cWideString& GetString() const { return m_string; }

        // Each sets the type and the value.
        void SetInt(int32_t value);
        void SetFloat(float value);
        void SetBool(bool value);
        void SetString(const Container::cWideString& value);

        int32_t GetChildCount() const { return int32_t(m_children.size()); }
        cNode* GetChild(int32_t index) const { return m_children[size_t(index)].get(); }

        // Back to a new node: no name, type 0, value 0, no string, no children.
        void Clear();

    private:
        Container::cWideString m_name;
        int32_t m_type = kBlock;
        // The integer, the bits of the float, or the boolean in the low byte.
        uint32_t m_value = 0;
        Container::cWideString m_string;
        std::vector<std::unique_ptr<cNode>> m_children;
    };

    cLanguage() = default;
    ~cLanguage() = default;

    cLanguage(const cLanguage&) = delete;
    cLanguage& operator=(const cLanguage&) = delete;

    // Parses `length` characters of `text` into the root, which is cleared first. The error text is cleared
    // and then holds the message of the first error, which ends the parse; the nodes built until then stay.
    // Always true: callers that care look at the error text or the tree.
    bool Parse(const char16_t* text, int32_t length);
    bool Parse(const Container::cWideString& text) { return Parse(text.GetBuffer(), text.GetLength()); }
    // Reads the file with ReadTextFile (any byte-order mark, else the ANSI code page) and parses it. False
    // only when the file cannot be read; the tree and the error text are then unchanged.
    bool ParseFile(const char16_t* path);

    // Writes the tree as UTF-16LE with a byte-order mark. The text goes to a new file in the target's folder
    // that replaces the target only when every write and the close succeeded, so a failed save leaves an
    // existing file as it was. False when anything failed.
    bool SaveFile(const char16_t* path) const;

    cNode& GetRoot() { return m_root; }
    const cNode& GetRoot() const { return m_root; }
    const Container::cWideString& GetError() const { return m_error; }

private:
    cNode m_root;
    Container::cWideString m_error;
};

} // namespace AS
