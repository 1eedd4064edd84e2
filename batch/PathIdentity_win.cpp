#include "batch/PathIdentity.h"

std::u16string PathIdentityKey(const char16_t* path)
{
    std::u16string key(path);
    for (char16_t& c : key) {
        if (c >= u'A' && c <= u'Z')
            c = char16_t(c - u'A' + u'a');
        else if (c == u'/')
            c = u'\\';
    }
    return key;
}
