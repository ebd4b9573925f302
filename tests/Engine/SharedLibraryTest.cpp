/*
 * Binds maths functions from the system's libm to function pointers, and checks that a failed
 * lookup gives a null pointer and puts the missing name in the error text.
 */
#include "Engine/SharedLibrary.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(SharedLibraryTest, BindsTheFunctionsOfAnOpenLibrary)
{
    Engine::SharedLibrary libm("libm.so.6");
    double (*cosine)(double) = nullptr;
    libm.Bind(cosine, "cos");
    ASSERT_TRUE(libm.Error().empty()) << libm.Error();
    ASSERT_NE(cosine, nullptr);
    EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
}

TEST(SharedLibraryTest, AMissingFunctionOrLibraryIsNamedInTheError)
{
    Engine::SharedLibrary libm("libm.so.6");
    double (*cosine)(double) = nullptr;
    double (*missing)(double) = nullptr;
    double (*sine)(double) = nullptr;
    libm.Bind(cosine, "cos");
    libm.Bind(missing, "velmora_no_such_function");
    libm.Bind(sine, "sin");
    EXPECT_EQ(missing, nullptr);
    EXPECT_NE(sine, nullptr) << "the rest of the table is still bound";
    EXPECT_NE(libm.Error().find("velmora_no_such_function"), std::string::npos) << libm.Error();

    // cosine was bound to libm's cos above, so the null check shows that a failed Bind resets the
    // pointer and does not merely leave it untouched.
    Engine::SharedLibrary absent("libvelmora-absent.so.9");
    absent.Bind(cosine, "cos");
    EXPECT_EQ(cosine, nullptr);
    EXPECT_NE(absent.Error().find("libvelmora-absent.so.9"), std::string::npos) << absent.Error();
}
