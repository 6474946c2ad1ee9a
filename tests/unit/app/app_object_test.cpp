#include <gtest/gtest.h>

#include "foundation/bws_units.h"
#include "ruby/lumivane_app.h"

TEST(AppObject, HostUnitCodesMapToInternalUnits) {
    struct { int host, internal; } cases[] = {{0, 1}, {1, 0}, {2, 11}, {3, 12}, {4, 10}};
    for (const auto& c : cases) {
        theApp().set_unit(c.host);
        EXPECT_EQ(theApp().unit_code(), c.internal) << "host code " << c.host;
        EXPECT_EQ(length_units().units, c.internal) << "host code " << c.host;
    }
    theApp().set_unit(3);
    for (int unknown : {5, 7, -1, 100}) {
        theApp().set_unit(unknown);
        EXPECT_EQ(theApp().unit_code(), 12) << "host code " << unknown << " changed the unit";
        EXPECT_EQ(length_units().units, UNIT_CM) << "host code " << unknown << " changed the display unit";
    }
}
