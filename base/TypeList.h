#pragma once
// A list of types walked in order at compile time. The tables that tie a stored code to a class
// (the filters, the layer-style items) are lists of row types, each row naming its class and the
// constants it is stored under; code finds a row by walking the list with a generic lambda.

template <class... Rows>
struct sTypeList
{
    // Calls fn(row) with a value of each row type in order until one returns true; whether one did.
    template <class Fn>
    static bool FindFirst(Fn&& fn)
    {
        return (fn(Rows{}) || ...);
    }
};
