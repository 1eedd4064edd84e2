#pragma once
// One routine loads and saves a set of named values: it walks the groups of its settings and names each value once,
// passing the variable by reference; the accessor's mode decides whether the value is read into the variable or
// written from it.

#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/Point.h"
#include "base/PointF.h"
#include "base/Rect.h"
#include "base/WideString.h"

// The accessor owns a tree of group nodes; each back end keeps its values in its own store (a data-language tree,
// the registry). An accessor serves one pass, one load or one save, and is destroyed after it.
class cDataAccessor {
public:
    // One group of values. Every Exchange returns true on success; reading, a missing value or one of another type
    // gives false and leaves the variable unchanged.
    class cNode {
    public:
        explicit cNode(cDataAccessor* owner) : m_owner(owner) {}
        virtual ~cNode();

        cNode(const cNode&) = delete;
        cNode& operator=(const cNode&) = delete;

        // The unnamed item at index of a list (reading), or a new item (writing); null when there is none.
        virtual cNode* Item(int32_t index) = 0;
        // The named sub-group; null when there is none (reading).
        virtual cNode* Child(const char16_t* name) = 0;
        // The number of items.
        virtual int32_t Count() = 0;

        // Values kept as texts "%f,%f", "%d,%d" (a point or a size) and "%d,%d,%d,%d" through ExchangeString.
        // Reading succeeds once the text was read: its numbers fill the fields from the left until one cannot
        // be read, and the fields after it keep their values.
        bool ExchangeFloatPair(const char16_t* name, cPointF& value);
        bool ExchangeIntPair(const char16_t* name, cPoint& value);
        bool ExchangeRect(const char16_t* name, cRect& value);

        virtual bool ExchangeUInt(const char16_t* name, uint32_t& value) = 0;
        virtual bool ExchangeString(const char16_t* name, Container::cWideString& value) = 0;
        virtual bool ExchangeInt(const char16_t* name, int32_t& value) = 0;
        virtual bool ExchangeInt64(const char16_t* name, int64_t& value) = 0;
        virtual bool ExchangeBool(const char16_t* name, bool& value) = 0;
        virtual bool ExchangeFloat(const char16_t* name, float& value) = 0;
        virtual bool ExchangeByte(const char16_t* name, uint8_t& value) = 0;
        virtual bool ExchangeSignedChar(const char16_t* name, int8_t& value) = 0;

        // An enumeration exchanged as a 32-bit integer. Use enumerations with a fixed 32-bit underlying type
        // (enum class, or ": int32_t"); a value read from a file may be any number, so callers check its range.
        template <class E>
            requires std::is_enum_v<E>
        bool ExchangeEnum(const char16_t* name, E& value)
        {
            static_assert(sizeof(E) == sizeof(int32_t), "enumerations are exchanged as 32-bit integers");
            int32_t number = static_cast<int32_t>(value);
            if (!ExchangeInt(name, number))
                return false;
            if (IsReading())
                value = static_cast<E>(number);
            return true;
        }

        cDataAccessor* GetOwner() const { return m_owner; }
        bool IsReading() const { return m_owner->IsReading(); }

    protected:
        // Appends a node made by the owner to this node's children (which own it) and returns it.
        cNode* Adopt(std::unique_ptr<cNode> node);

    private:
        cDataAccessor* m_owner;
        std::vector<std::unique_ptr<cNode>> m_children;
    };

    virtual ~cDataAccessor();

    cDataAccessor(const cDataAccessor&) = delete;
    cDataAccessor& operator=(const cDataAccessor&) = delete;

    // A new, empty node of the back end's kind, owned by nobody yet, whose owner is this accessor.
    virtual std::unique_ptr<cNode> NewNode() = 0;

    cNode* GetRoot() const { return m_root.get(); }
    // True: load values into the variables; false: save them.
    bool IsReading() const { return m_reading; }
    void SetReading(bool reading) { m_reading = reading; }

protected:
    cDataAccessor() = default;
    // Back ends make their root node in their constructor.
    void SetRoot(std::unique_ptr<cNode> root) { m_root = std::move(root); }

private:
    std::unique_ptr<cNode> m_root;
    bool m_reading = true;
};
