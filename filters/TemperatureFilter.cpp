/*
 * Tints a picture toward the colour of blackbody light at a chosen temperature. Apply picks a row
 * of the blackbody table with RowOf and finds the largest reciprocal m of that row's three
 * weights. It then fills the member table and three local 256-entry arrays so that each channel
 * value i becomes i / c / m, truncated to a byte. The picture's rows are mapped through the local
 * arrays with alpha copied, and the member table only records the same values. Temperature is read
 * once per Apply, so a change takes effect on the next call.
 */
#include "filters/TemperatureFilter.h"

#include "filters/RowLoops.h"

#include <limits>

namespace Quorvane
{

namespace
{

// One table row; Apply reads it by reference and never changes it.
struct sBlackbody
{
    // Weights lie in 0..1; blue is 0 in the rows below 2000 kelvin, which is why Apply divides
    // through Quotient.
    float red, green, blue;
};

// Relative red, green and blue of blackbody light from 1000 to 12000 kelvin in steps of 100; the
// largest of the three is 1.
const sBlackbody kBlackbody[111] = {
    {1.0000f, 0.0401f, 0.0000f}, // 1000
    {1.0000f, 0.0631f, 0.0000f}, // 1100
    {1.0000f, 0.0860f, 0.0000f}, // 1200
    {1.0000f, 0.1085f, 0.0000f}, // 1300
    {1.0000f, 0.1303f, 0.0000f}, // 1400
    {1.0000f, 0.1515f, 0.0000f}, // 1500
    {1.0000f, 0.1718f, 0.0000f}, // 1600
    {1.0000f, 0.1912f, 0.0000f}, // 1700
    {1.0000f, 0.2097f, 0.0000f}, // 1800
    {1.0000f, 0.2272f, 0.0000f}, // 1900
    {1.0000f, 0.2484f, 0.0061f}, // 2000
    {1.0000f, 0.2709f, 0.0153f}, // 2100
    {1.0000f, 0.2930f, 0.0257f}, // 2200
    {1.0000f, 0.3149f, 0.0373f}, // 2300
    {1.0000f, 0.3364f, 0.0501f}, // 2400
    {1.0000f, 0.3577f, 0.0640f}, // 2500
    {1.0000f, 0.3786f, 0.0790f}, // 2600
    {1.0000f, 0.3992f, 0.0950f}, // 2700
    {1.0000f, 0.4195f, 0.1119f}, // 2800
    {1.0000f, 0.4394f, 0.1297f}, // 2900
    {1.0000f, 0.4589f, 0.1483f}, // 3000
    {1.0000f, 0.4781f, 0.1677f}, // 3100
    {1.0000f, 0.4970f, 0.1879f}, // 3200
    {1.0000f, 0.5155f, 0.2087f}, // 3300
    {1.0000f, 0.5336f, 0.2301f}, // 3400
    {1.0000f, 0.5515f, 0.2520f}, // 3500
    {1.0000f, 0.5689f, 0.2745f}, // 3600
    {1.0000f, 0.5860f, 0.2974f}, // 3700
    {1.0000f, 0.6028f, 0.3207f}, // 3800
    {1.0000f, 0.6193f, 0.3444f}, // 3900
    {1.0000f, 0.6354f, 0.3684f}, // 4000
    {1.0000f, 0.6511f, 0.3927f}, // 4100
    {1.0000f, 0.6666f, 0.4172f}, // 4200
    {1.0000f, 0.6817f, 0.4419f}, // 4300
    {1.0000f, 0.6966f, 0.4668f}, // 4400
    {1.0000f, 0.7111f, 0.4919f}, // 4500
    {1.0000f, 0.7253f, 0.5170f}, // 4600
    {1.0000f, 0.7392f, 0.5422f}, // 4700
    {1.0000f, 0.7528f, 0.5675f}, // 4800
    {1.0000f, 0.7661f, 0.5928f}, // 4900
    {1.0000f, 0.7792f, 0.6180f}, // 5000
    {1.0000f, 0.7919f, 0.6433f}, // 5100
    {1.0000f, 0.8044f, 0.6685f}, // 5200
    {1.0000f, 0.8167f, 0.6937f}, // 5300
    {1.0000f, 0.8286f, 0.7187f}, // 5400
    {1.0000f, 0.8403f, 0.7437f}, // 5500
    {1.0000f, 0.8518f, 0.7686f}, // 5600
    {1.0000f, 0.8630f, 0.7933f}, // 5700
    {1.0000f, 0.8740f, 0.8179f}, // 5800
    {1.0000f, 0.8847f, 0.8424f}, // 5900
    {1.0000f, 0.8952f, 0.8666f}, // 6000
    {1.0000f, 0.9055f, 0.8907f}, // 6100
    {1.0000f, 0.9156f, 0.9147f}, // 6200
    {1.0000f, 0.9254f, 0.9384f}, // 6300
    {1.0000f, 0.9351f, 0.9619f}, // 6400
    {1.0000f, 0.9445f, 0.9853f}, // 6500
    {0.9917f, 0.9458f, 1.0000f}, // 6600
    {0.9696f, 0.9336f, 1.0000f}, // 6700
    {0.9488f, 0.9219f, 1.0000f}, // 6800
    {0.9290f, 0.9107f, 1.0000f}, // 6900
    {0.9102f, 0.9000f, 1.0000f}, // 7000
    {0.8923f, 0.8897f, 1.0000f}, // 7100
    {0.8753f, 0.8799f, 1.0000f}, // 7200
    {0.8591f, 0.8704f, 1.0000f}, // 7300
    {0.8437f, 0.8614f, 1.0000f}, // 7400
    {0.8289f, 0.8527f, 1.0000f}, // 7500
    {0.8149f, 0.8443f, 1.0000f}, // 7600
    {0.8014f, 0.8363f, 1.0000f}, // 7700
    {0.7885f, 0.8285f, 1.0000f}, // 7800
    {0.7762f, 0.8211f, 1.0000f}, // 7900
    {0.7644f, 0.8139f, 1.0000f}, // 8000
    {0.7531f, 0.8069f, 1.0000f}, // 8100
    {0.7423f, 0.8002f, 1.0000f}, // 8200
    {0.7319f, 0.7938f, 1.0000f}, // 8300
    {0.7219f, 0.7875f, 1.0000f}, // 8400
    {0.7123f, 0.7815f, 1.0000f}, // 8500
    {0.7030f, 0.7757f, 1.0000f}, // 8600
    {0.6941f, 0.7700f, 1.0000f}, // 8700
    {0.6856f, 0.7645f, 1.0000f}, // 8800
    {0.6773f, 0.7593f, 1.0000f}, // 8900
    {0.6693f, 0.7541f, 1.0000f}, // 9000
    {0.6617f, 0.7492f, 1.0000f}, // 9100
    {0.6543f, 0.7444f, 1.0000f}, // 9200
    {0.6471f, 0.7397f, 1.0000f}, // 9300
    {0.6402f, 0.7352f, 1.0000f}, // 9400
    {0.6335f, 0.7308f, 1.0000f}, // 9500
    {0.6271f, 0.7265f, 1.0000f}, // 9600
    {0.6208f, 0.7224f, 1.0000f}, // 9700
    {0.6148f, 0.7183f, 1.0000f}, // 9800
    {0.6089f, 0.7144f, 1.0000f}, // 9900
    {0.6033f, 0.7106f, 1.0000f}, // 10000
    {0.5978f, 0.7069f, 1.0000f}, // 10100
    {0.5925f, 0.7033f, 1.0000f}, // 10200
    {0.5873f, 0.6998f, 1.0000f}, // 10300
    {0.5823f, 0.6964f, 1.0000f}, // 10400
    {0.5774f, 0.6930f, 1.0000f}, // 10500
    {0.5727f, 0.6898f, 1.0000f}, // 10600
    {0.5681f, 0.6866f, 1.0000f}, // 10700
    {0.5637f, 0.6836f, 1.0000f}, // 10800
    {0.5593f, 0.6806f, 1.0000f}, // 10900
    {0.5551f, 0.6776f, 1.0000f}, // 11000
    {0.5510f, 0.6748f, 1.0000f}, // 11100
    {0.5470f, 0.6720f, 1.0000f}, // 11200
    {0.5432f, 0.6693f, 1.0000f}, // 11300
    {0.5394f, 0.6666f, 1.0000f}, // 11400
    {0.5357f, 0.6640f, 1.0000f}, // 11500
    {0.5322f, 0.6615f, 1.0000f}, // 11600
    {0.5287f, 0.6590f, 1.0000f}, // 11700
    {0.5253f, 0.6566f, 1.0000f}, // 11800
    {0.5220f, 0.6542f, 1.0000f}, // 11900
    {0.5187f, 0.6519f, 1.0000f}, // 12000
};

// Returned by Quotient for a nonzero number divided by zero.
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// a / b with the IEEE results for b = 0 (an infinity, or no value for 0 / 0), written out so
// that nothing divides by zero.
float Quotient(float a, float b)
{
    // The ordinary case; every nonzero weight of the table takes this branch.
    if (b != 0.0f)
        return a / b;
    // 0 / 0 and NaN / 0 have no value; a != a holds only for NaN.
    if (a == 0.0f || a != a)
        return std::numeric_limits<float>::quiet_NaN();
    // A nonzero number over zero gives an infinity with the sign of a: 1 / 0 gives +infinity,
    // which makes m infinite in Apply.
    return a > 0.0f ? kInfinity : -kInfinity;
}

// (i / c) / m in single precision, limited to 0..255 and truncated; a quotient without a value
// (infinity by infinity, zero by zero) counts as 0.
uint8_t Scaled(int32_t i, float c, float m)
{
    // Two single-precision divisions in this order rather than one by c·m; since m is 1 / the
    // smallest weight, the result is about i × smallest / c.
    const float t = Quotient(static_cast<float>(i), c) / m;
    // TruncateClamped holds the value to 0..255 before the cast, so a large quotient cannot wrap
    // the byte.
    return static_cast<uint8_t>(TruncateClamped(t, 0, 255));
}

}  // namespace

cFilter* cTemperatureFilter::Clone() const { return CloneOf(*this); }

void cTemperatureFilter::Assign(const cFilter& other) { AssignOf(*this, other); }

// RowOf truncates, so 6650 kelvin falls in row (6650 − 1000) / 100 = 56, the 6600 kelvin entry.
void cTemperatureFilter::SetSampleParameters() { temperature = 6650; }

// The default is the same preset, so default and sample filters give identical output.
void cTemperatureFilter::SetDefaultParameters() { SetSampleParameters(); }

int32_t cTemperatureFilter::RowOf(int32_t kelvin)
{
    // Widened to 64 bits so kelvin − 1000 cannot overflow near the int32 minimum; division
    // truncates toward zero, so 950 gives 0 and 12099 gives 110.
    const int64_t row = (int64_t(kelvin) - 1000) / 100;
    // Anything below 1000 or from 12100 up lands on the first or last row instead of indexing
    // outside the 111 entries.
    return static_cast<int32_t>(row < 0 ? 0 : row > 110 ? 110 : row);
}

bool cTemperatureFilter::Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect, cRect,
                               Pattern::cProgress& progress)
{
    // Checked before anything is written, so a refused pair leaves the member table as it was.
    if (!CanFilter(destination, source))
        return false;
    // Example: temperature 6650 gives the 6600 row {0.9917, 0.9458, 1.0000}.
    const sBlackbody& light = kBlackbody[RowOf(temperature)];
    // The largest of 1 / r, 1 / g and 1 / b; 1 / 0 is infinite.
    float m = Quotient(1.0f, light.red);
    // m ends as 1 / the smallest weight: for that row 1 / 0.9458 ≈ 1.057; a zero weight makes it
    // infinite.
    if (Quotient(1.0f, light.green) > m)
        m = Quotient(1.0f, light.green);
    if (Quotient(1.0f, light.blue) > m)
        m = Quotient(1.0f, light.blue);
    // The rows look each channel up in a table of its own (the same values as the entries).
    uint8_t blue[256], green[256], red[256];
    // For the 6600 row and i = 255, red is 255 / 0.9917 / 1.057 ≈ 243.2 → 243, blue is 255 / 1 /
    // 1.057 ≈ 241.2 → 241, and green stays near 255.
    for (int32_t i = 0; i < 256; ++i) {
        // The member table and the local arrays get the same byte; the row lambdas read only the
        // local arrays.
        table[i].blue = blue[i] = Scaled(i, light.blue, m);
        table[i].green = green[i] = Scaled(i, light.green, m);
        table[i].red = red[i] = Scaled(i, light.red, m);
        // Cleared so every byte of the member table is set on each Apply.
        table[i].unused = 0;
    }
    // Each row y reads only source row y and writes destination row y through the three local
    // arrays; Apply returns the loop's result.
    return ParallelRowLoop(progress, source.GetHeight(), [&](int32_t y) {
        MapRowToWords(destination, source, y, [&](const uint8_t* s) { return LookUpChannels(blue, green, red, s); });
    });
}

}  // namespace Quorvane
