#pragma once
// Screens player-typed school names for blocked words. The local set comes from the cache file
// "Word.txt" (date, a blank, the list enciphered under the cache key), else the shipped resource
// "word" of the same form; a cache that is missing, unreadable or UpdateDay days old is replaced
// by a download from the word-list host, read off the frame thread. AsyncCheck asks the remote word-check service with
// a signed request and falls back to the local set when the service cannot be reached.
//
// The hosts, the signing key and the cache key are settings: with no host set nothing is fetched
// and the local set decides; the keys default to the values every earlier build used and are
// never logged.
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Engine/Component.h"
#include "Engine/Routine.h"
#include "SDK/Chnl/WordSet.h"

namespace Engine {
class FieldList;
}

enum class WordErcode : std::int32_t { Success = 0, ShieldWord = 1, TimeWrong = 2 };

// web: true when the word-check service answered, false when the local set decided.
using WordResult = std::function<void(WordErcode code, bool web)>;

class WordControl : public Engine::Component {
public:
    static WordControl* Instance;

    static constexpr const char* ListHostSetting = "WordControl.ListHost";
    static constexpr const char* CheckHostSetting = "WordControl.CheckHost";
    static constexpr const char* CheckKeySetting = "WordControl.CheckKey";
    static constexpr const char* CacheKeySetting = "WordControl.CacheKey";
    static constexpr const char* ListPath = "/qudao/kuaibao/words.json";
    static constexpr const char* CheckPath = "/test/matchService.do";

    std::int32_t UpdateDay = 5;
    std::string CheckID = "fudr8";
    // Limit of one remote check, in seconds.
    float CheckTimeout = 30.0f;
    // Host + path, set when the component wakes; "" when that host is not set.
    std::string UpdateUrl;
    std::string CheckUrl;

    // True when some blocked word occurs in info; no network.
    bool CheckWord(const std::string& info) const;
    // Calls back exactly once, later when the service is asked, at once when no check host is set.
    void AsyncCheck(const std::string& info, WordResult back, bool pinyin, std::int32_t level);

    const Talvek::SDK::WordSet& WordSet() const { return *_word_set; }
    const std::string& FilePath() const { return _file_path; }

    // The word-check service's answer in a reply of status 200; ValueError when the reply is no
    // answer (not JSON, or neither an object nor a clock refusal), and the local set decides.
    static WordErcode ReadCheckReply(std::string_view body);

    // The cache file's date form, local time.
    static std::string DateText(std::time_t when);

    static void Declare(Engine::FieldList& fields);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static std::string CheckKey();
    static std::string CacheKey();
    static std::string HostUrl(const char* setting, const char* path);

    // Adds the cached list's words; true when the list is fresh.
    bool ReadCached(const std::string& text);
    void Download();
    Engine::Routine TakeReply(std::string reply);
    void Decide(const std::string& info, const WordResult& back, long status, bool completed,
                const std::string& body) const;

    std::string _file_path;
    // Replaced whole, never changed: a download is merged into a copy off the frame thread.
    std::shared_ptr<const Talvek::SDK::WordSet> _word_set = std::make_shared<const Talvek::SDK::WordSet>();
};
