#pragma once
// A PackBits encoder for building run-length compressed fixtures (layered documents in tests and benchmarks):
// runs of three or more equal bytes (up to 128) go as one repeat, everything else as literal blocks of up to 128
// bytes. Two equal bytes stay inside a literal block, so both kinds appear in ordinary rows.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace KwTest
{

inline std::vector<uint8_t> PackBits(const std::vector<uint8_t>& row)
{
    std::vector<uint8_t> out;
    size_t i = 0;
    while (i < row.size()) {
        size_t run = 1;
        while (i + run < row.size() && run < 128 && row[i + run] == row[i])
            ++run;
        if (run >= 3) {
            out.push_back(uint8_t(257 - run));
            out.push_back(row[i]);
            i += run;
            continue;
        }
        size_t literal = 0;
        while (i + literal < row.size() && literal < 128 &&
               !(i + literal + 2 < row.size() && row[i + literal] == row[i + literal + 1] &&
                 row[i + literal] == row[i + literal + 2]))
            ++literal;
        out.push_back(uint8_t(literal - 1));
        out.insert(out.end(), row.begin() + ptrdiff_t(i), row.begin() + ptrdiff_t(i + literal));
        i += literal;
    }
    return out;
}

} // namespace KwTest
