/*
 * Checks which addresses are accepted and how they are handed to the opener program. A shell
 * script stands in for the opener and records its arguments, which the test reads back. SetOpener
 * affects later calls too, so the test ends by setting xdg-open.
 */
#include "Engine/Url.h"

#include "Engine/Resources.h"
#include "RootGuard.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

TEST(UrlTest, OnlyHttpAndHttpsAddressesCount)
{
    // The scheme may be in either case, a host must follow the two slashes, and a space or a
    // control character such as a newline or 0x7f rules the address out.
    struct Case {
        const char* url;
        bool web;
    };
    const Case cases[] = {
        {"https://example.com/privacy?a=1&b=2", true},
        {"HTTP://EXAMPLE.COM", true},
        {"https://例子.中国/条款", true},
        {"http://127.0.0.1:8080", true},
        {"ftp://example.com/file", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:a@b.c", false},
        {"httpx://example.com", false},
        {"example.com", false},
        {"https://", false},
        {"https:///path", false},
        {"https://a b", false},
        {" https://a", false},
        {"https://a\nb", false},
        {"https://a\x7f", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(Engine::Url::IsWebAddress(c.url), c.web) << c.url;
}

TEST(UrlTest, OpenerGetsTheAddressAsOneArgumentWithoutAShell)
{
    const fs::path dir = fs::path(::testing::TempDir()) / ("velmora-url-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path script = dir / "opener.sh";
    const fs::path record = dir / "record.txt";
    {
        // The script records its argument count and first argument in "partial" and then renames
        // that file, so record.txt is complete as soon as it exists. The enclosing block closes
        // the script before it is run.
        std::ofstream out(script);
        out << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << (dir / "partial").string() << "'\nmv '"
            << (dir / "partial").string() << "' '" << record.string() << "'\n";
    }
    fs::permissions(script, fs::perms::owner_all);
    Engine::Url::SetOpener(script.string());

    const fs::path pwned = dir / "pwned";
    // A shell would act on many of these characters, so the record matches only if the address is
    // passed on unchanged.
    const std::string url = "https://example.com/?q=$(touch%20" + pwned.string() + ")&x=`id`;y|z'\"";
    EXPECT_FALSE(Engine::Url::Open("file:///etc/passwd"));
    ASSERT_TRUE(Engine::Url::Open(url));
    // The script may still be running when Open returns, so this waits up to about 5 seconds (500
    // times 10 ms).
    for (int i = 0; i < 500 && !fs::exists(record); ++i) std::this_thread::sleep_for(10ms);
    std::ifstream in(record);
    std::stringstream got;
    got << in.rdbuf();
    EXPECT_EQ(got.str(), "1\n" + url + "\n");
    EXPECT_FALSE(fs::exists(pwned));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2)
        << "the refused address reached the opener";

    // A link without an address opens the document of its name shipped under res/Docs.
    const RootGuard root(ShippedResources());
    for (const char* doc : {"privacy", "service"}) {
        // A record left from the previous address would end the wait below at once.
        fs::remove(record);
        ASSERT_TRUE(Engine::Url::OpenDocument(doc)) << doc;
        for (int i = 0; i < 500 && !fs::exists(record); ++i) std::this_thread::sleep_for(10ms);
        std::ifstream shown(record);
        std::stringstream text;
        text << shown.rdbuf();
        const std::string file =
            fs::absolute(fs::path(VELMORA_SOURCE_DIR) / "res/Docs" / (std::string(doc) + ".txt")).string();
        EXPECT_EQ(text.str(), "1\nfile://" + file + "\n") << doc;
    }
    EXPECT_FALSE(Engine::Url::OpenDocument("nothing-shipped"));
    EXPECT_FALSE(Engine::Url::OpenDocument("../Config/popup_msg"));
    EXPECT_FALSE(Engine::Url::OpenDocument(""));

    // The address is valid here, so the false result comes from the opener that cannot be started.
    Engine::Url::SetOpener((dir / "no-such-opener").string());
    EXPECT_FALSE(Engine::Url::Open("https://example.com"));
    Engine::Url::SetOpener("xdg-open");
    fs::remove_all(dir);
}
