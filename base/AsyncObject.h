#pragma once
// Base of objects that own a chain of items (the application's modules derive from it).

namespace Container {

class cAsyncObject {
public:
    // One owned item of the chain.
    class cItem {
    public:
        virtual ~cItem() = default;
        cItem* m_next = nullptr;
    };

    cAsyncObject() = default;
    cAsyncObject(const cAsyncObject&) = delete;
    cAsyncObject& operator=(const cAsyncObject&) = delete;
    // Deletes the items of the chain from the head onwards.
    virtual ~cAsyncObject();

protected:
    cItem* m_head = nullptr;
};

} // namespace Container
