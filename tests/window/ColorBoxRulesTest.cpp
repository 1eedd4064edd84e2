#include "window/ColorBoxRules.h"

#include <gtest/gtest.h>

namespace
{

TEST(ColorBoxRules, ButtonStripSwatchAndSliderLayout)
{
    const cRect client(0, 0, 80, 20);
    const cRect button = Window::ColorBoxButtonRect(client, true, 17);
    EXPECT_EQ(cRect(63, 0, 80, 20), button);
    EXPECT_EQ(cRect(0, 0, 63, 20), Window::ColorBoxSwatchRect(client, button, true));
    EXPECT_EQ(cRect(61, -2, 82, 22), Window::ColorBoxGrownButtonRect(button));
    const cRect none = Window::ColorBoxButtonRect(client, false, 17);
    EXPECT_TRUE(none.IsEmpty());
    EXPECT_EQ(client, Window::ColorBoxSwatchRect(client, none, false));

    struct Case
    {
        cRect box;
        cRect kept;
        cRect slider;
    };
    const Case cases[] = {
        // 300 wide: the box keeps 120, the slider starts 2 pixels later and fills the rest.
        {cRect(10, 5, 310, 25), cRect(10, 5, 130, 25), cRect(132, 5, 310, 25)},
        // 100 wide: 40 is raised to 50.
        {cRect(0, 0, 100, 20), cRect(0, 0, 50, 20), cRect(52, 0, 100, 20)},
        // 40 wide: the box grows to 50 and the slider is left no width.
        {cRect(0, 0, 40, 20), cRect(0, 0, 50, 20), cRect(52, 0, 52, 20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box.right);
        const Window::cAlphaSliderLayout layout = Window::ColorBoxAttachLayout(c.box);
        EXPECT_EQ(c.kept, layout.box);
        EXPECT_EQ(c.slider, layout.slider);
    }
}

}  // namespace
