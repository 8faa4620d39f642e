// Handle texts for outside libraries: their shape, one text per instance until it is released,
// and which texts resolve to an instance.
#include "system/instance_handles.h"

#include <gtest/gtest.h>

#include "classes/instance.h"
#include "fixed_clock.h"

namespace {

class InstanceHandlesTest : public ::testing::Test {
  protected:
    void SetUp() override { platform::SetClock(&clock); }
    void TearDown() override { platform::SetClock(nullptr); }

    Value Make(uint32_t number) {
        Value handle;
        MakeInstanceHandle(handle, number);
        return handle;
    }

    FixedClock clock;
};

TEST_F(InstanceHandlesTest, AHandleIsTheReversedNumberAndTickCountUntilReleased) {
    clock.ticks = 345;
    const Value handle = Make(12);
    EXPECT_EQ(handle, "}543-21{");
    clock.ticks = 346;
    EXPECT_EQ(Make(12), handle);
    EXPECT_EQ(InstanceNumberByHandle(handle), 12u);
    EXPECT_EQ(Make(13), "}643-31{");

    ReleaseInstanceHandle(handle.view());
    EXPECT_EQ(InstanceNumberByHandle(handle), 0u);
    clock.ticks = 400;
    EXPECT_EQ(Make(12), "}004-21{");
    EXPECT_EQ(InstanceNumberByHandle("}004-21{"), 12u);
    ReleaseInstanceHandle("}004-21{");
    ReleaseInstanceHandle("}643-31{");
    EXPECT_EQ(InstanceNumberByHandle("}643-31{"), 0u);
}

TEST_F(InstanceHandlesTest, OnlyIssuedTextsOfTheHandleShapeResolve) {
    clock.ticks = 7;
    const Value handle = Make(21);
    ASSERT_EQ(handle, "}7-12{");
    for (const char* text : {"{21-7}", "", "}", "{", "}7-12", "7-12{", "}999-99{", " }7-12{"}) {
        EXPECT_EQ(InstanceNumberByHandle(text), 0u) << text;
        EXPECT_EQ(FindInstanceByHandle(text), nullptr) << text;
        ReleaseInstanceHandle(text);
    }
    // None of those releases touched the issued handle.
    EXPECT_EQ(InstanceNumberByHandle(handle), 21u);
    ReleaseInstanceHandle(handle.view());
}

TEST_F(InstanceHandlesTest, AHandleOutlivesItsInstanceButNoLongerFindsIt) {
    Instance* instance = RegisterInstance(new Instance(nullptr));
    Value handle;
    {
        const Value names(instance);
        MakeInstanceHandle(handle, instance->number);
        EXPECT_EQ(FindInstanceByHandle(handle), instance);
        EXPECT_EQ(handle.view().front(), '}');
        EXPECT_EQ(handle.view().back(), '{');
    }
    // The last Value naming it went, so the instance ended; the handle is still issued.
    EXPECT_EQ(FindInstanceByHandle(handle), nullptr);
    EXPECT_NE(InstanceNumberByHandle(handle), 0u);
    ReleaseInstanceHandle(handle.view());
}

}  // namespace
