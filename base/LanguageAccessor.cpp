/*
 * Adapts the settings accessor to a data-language tree: each accessor node wraps one tree node
 * and, depending on IsReading, either looks children up or appends new ones. Child and Item create
 * their accessor nodes through Wrap, so the wrappers belong to the accessor tree while the tree
 * nodes stay the caller's. Every integer width goes through ExchangeInteger as an int32. The
 * integer, real and string readers require the child's stored type, and a missing or mistyped
 * child returns false and leaves the value untouched.
 */
#include "base/LanguageAccessor.h"

using Node = AS::cLanguage::cNode;

cLanguageAccessor::cLanguageAccessor()
{
    // The root wrapper starts with no tree node, so until Attach every exchange on it returns
    // false and Count gives 0.
    SetRoot(NewNode());
}

void cLanguageAccessor::Attach(AS::cLanguage::cNode& data)
{
    static_cast<cLanguageNode*>(GetRoot())->SetData(&data);
}

std::unique_ptr<cDataAccessor::cNode> cLanguageAccessor::NewNode()
{
    return std::make_unique<cLanguageNode>(this);
}

// ---- cLanguageAccessor::cLanguageNode

cDataAccessor::cNode* cLanguageAccessor::cLanguageNode::Wrap(AS::cLanguage::cNode* data)
{
    if (!data)
        return nullptr;
    // The new wrapper comes from the owner's NewNode, so a derived accessor can supply its own
    // node type.
    std::unique_ptr<cNode> node = GetOwner()->NewNode();
    static_cast<cLanguageNode*>(node.get())->SetData(data);
    return Adopt(std::move(node));
}

const Node* cLanguageAccessor::cLanguageNode::Find(const char16_t* name, int32_t type) const
{
    const Node* child = m_data ? m_data->FindChild(name) : nullptr;
    return child && child->GetType() == type ? child : nullptr;
}

Node* cLanguageAccessor::cLanguageNode::Add(const char16_t* name)
{
    return m_data ? m_data->AddChild(name) : nullptr;
}

cDataAccessor::cNode* cLanguageAccessor::cLanguageNode::Item(int32_t index)
{
    if (!m_data)
        return nullptr;
    // Writing ignores the index: each call appends a fresh unnamed item.
    if (!IsReading())
        return Wrap(m_data->AddItem());
    if (index < 0 || index >= m_data->GetChildCount())
        return nullptr;
    return Wrap(m_data->GetChild(index));
}

cDataAccessor::cNode* cLanguageAccessor::cLanguageNode::Child(const char16_t* name)
{
    if (!m_data)
        return nullptr;
    return Wrap(IsReading() ? m_data->FindChild(name) : m_data->AddChild(name));
}

int32_t cLanguageAccessor::cLanguageNode::Count()
{
    return m_data ? m_data->GetChildCount() : 0;
}

bool cLanguageAccessor::cLanguageNode::ExchangeInteger(const char16_t* name, int32_t& value)
{
    if (IsReading()) {
        const Node* child = Find(name, Node::kInteger);
        if (!child)
            return false;
        value = child->GetInt();
        return true;
    }
    Node* child = Add(name);
    if (!child)
        return false;
    child->SetInt(value);
    return true;
}

bool cLanguageAccessor::cLanguageNode::ExchangeInt(const char16_t* name, int32_t& value)
{
    return ExchangeInteger(name, value);
}

bool cLanguageAccessor::cLanguageNode::ExchangeUInt(const char16_t* name, uint32_t& value)
{
    // The value round-trips through int32 by two's-complement conversion: 4294967295 is stored as
    // -1 and read back as 4294967295.
    int32_t number = int32_t(value);
    if (!ExchangeInteger(name, number))
        return false;
    value = uint32_t(number);
    return true;
}

bool cLanguageAccessor::cLanguageNode::ExchangeInt64(const char16_t* name, int64_t& value)
{
    // Only the low 32 bits are kept; reading gives them back without sign extension.
    int32_t number = int32_t(uint32_t(uint64_t(value)));
    if (!ExchangeInteger(name, number))
        return false;
    // Only reading assigns value, so writing -1 stores -1 and leaves the caller's value alone,
    // while reading that -1 back gives 4294967295.
    if (IsReading())
        value = int64_t(uint32_t(number));
    return true;
}

bool cLanguageAccessor::cLanguageNode::ExchangeByte(const char16_t* name, uint8_t& value)
{
    int32_t number = value;
    if (!ExchangeInteger(name, number))
        return false;
    // Only the low byte is kept: a stored 300 reads as 44.
    value = uint8_t(number & 0xFF);
    return true;
}

bool cLanguageAccessor::cLanguageNode::ExchangeSignedChar(const char16_t* name, int8_t& value)
{
    int32_t number = value;
    if (!ExchangeInteger(name, number))
        return false;
    // A stored 200 reads as -56.
    value = int8_t(uint8_t(number & 0xFF));
    return true;
}

bool cLanguageAccessor::cLanguageNode::ExchangeBool(const char16_t* name, bool& value)
{
    // Unlike the other readers, this one leaves the type check to GetChildBool.
    if (IsReading())
        return m_data && m_data->GetChildBool(name, value);
    Node* child = Add(name);
    if (!child)
        return false;
    child->SetBool(value);
    return true;
}

bool cLanguageAccessor::cLanguageNode::ExchangeFloat(const char16_t* name, float& value)
{
    if (IsReading()) {
        const Node* child = Find(name, Node::kReal);
        if (!child)
            return false;
        value = child->GetFloat();
        return true;
    }
    Node* child = Add(name);
    if (!child)
        return false;
    child->SetFloat(value);
    return true;
}

bool cLanguageAccessor::cLanguageNode::ExchangeString(const char16_t* name, Container::cWideString& value)
{
    if (IsReading()) {
        const Node* child = Find(name, Node::kString);
        if (!child)
            return false;
        value.Copy(child->GetString());
        return true;
    }
    Node* child = Add(name);
    if (!child)
        return false;
    child->SetString(value);
    return true;
}
