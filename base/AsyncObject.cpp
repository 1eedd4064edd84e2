#include "base/AsyncObject.h"

namespace Container {

cAsyncObject::~cAsyncObject()
{
    cItem* item = m_head;
    while (item) {
        cItem* next = item->m_next; // read before the item is gone
        delete item;
        item = next;
    }
    m_head = nullptr;
}

} // namespace Container
