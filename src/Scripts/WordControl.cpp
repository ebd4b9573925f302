/*
 * Builds a set of blocked words and tests names against it, on the device or through a remote
 * service. Awake must run before Start, because it fills the URLs and the cache path the rest
 * relies on. Start reads the cached list through ReadCached and, when that is missing, broken or
 * old, goes on to Download, whose reply TakeReply merges on a worker and installs after the wait.
 * The shared state is _word_set: each update copies it, adds words and swaps the pointer, so words
 * are added and not removed. AsyncCheck ends in Decide, which uses the service's answer or else
 * CheckWord.
 */
#include "Scripts/WordControl.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <stdexcept>

#include "Code/Time/TimeTool.h"
#include "Code/Tool/NetworkTool.h"
#include "Code/Tool/SecretTool.h"
#include "Code/Tool/StorageTool.h"
#include "Engine/ComponentType.h"
#include "Engine/Files.h"
#include "Engine/Http.h"
#include "Engine/OffFrame.h"
#include "Engine/Resources.h"
#include "Engine/Settings.h"
#include "Engine/Url.h"
#include "OtherSDK/LogTool.h"
#include "SDK/Chnl/WordDocument.h"
#include "Scripts/Base/TableValue.h"

namespace {

// The keys every earlier build used; the settings override them.
constexpr const char* DefaultCheckKey = "T7kq2VwM9xLr4NbZ8cPd3HsY6fGj1aQe";
constexpr const char* DefaultCacheKey = "hzqmvtrkdlwpxnbsyacfogeujiqmrtnv";

void AddWords(Talvek::SDK::WordSet& set, const std::string& base64)
{
    for (std::string& word : Talvek::SDK::WordDocument::Words(base64)) set.Add(std::move(word));
}

// A word-list reply read off the frame thread.
struct Downloaded {
    std::shared_ptr<const Talvek::SDK::WordSet> words; // the known words and the reply's; none when it holds no list
    std::string cache_error;                           // why the cache was not written, when it was not
};

// Raises when the list is not Base64.
Downloaded ReadDownload(const std::string& reply, const Talvek::SDK::WordSet& known, const std::string& key,
                        const std::string& path)
{
    // No list in the reply gives an empty result, with words null, which TakeReply reports as a
    // warning and leaves the present set in use.
    const std::optional<std::string> base64 = Talvek::SDK::WordDocument::Payload(reply);
    if (!base64) return {};
    auto words = std::make_shared<Talvek::SDK::WordSet>(known);
    // Decoding comes before the cache is written: a list that is not Base64 raises here, and the
    // old cache file stays.
    AddWords(*words, *base64);
    Downloaded out{std::move(words), {}};
    // The merged words are complete by now, so a failure to encipher or write is noted in
    // cache_error instead of raised; otherwise a full disk would cost the session its new words.
    try {
        // Only the reply's own list is stored, still in Base64, behind today's date and one blank.
        // ReadCached splits at that blank, so both must change together.
        const std::string line =
            WordControl::DateText(std::time(nullptr)) + " " + SecretTool::RijndaelEncrypt(*base64, key);
        if (!Engine::Files::Write(path, line)) out.cache_error = "the word cache could not be written";
    } catch (const std::exception& ex) {
        out.cache_error = ex.what();
    }
    return out;
}

// Local midnight of a "yyyy/M/d" date; nothing when the text is not such a date.
std::optional<std::time_t> ParseDate(const std::string& text)
{
    int y = 0, m = 0, d = 0;
    char tail = 0;
    // The fourth conversion catches trailing text: "2024/5/6" yields 3 and passes, "2024/5/6x"
    // yields 4 and is refused.
    if (std::sscanf(text.c_str(), "%d/%d/%d%c", &y, &m, &d, &tail) != 3) return std::nullopt;
    if (y < 1 || m < 1 || m > 12 || d < 1 || d > 31) return std::nullopt;
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = m - 1;
    tm.tm_mday = d;
    // A negative value lets mktime work out whether daylight saving applies on that date.
    tm.tm_isdst = -1;
    const std::time_t t = std::mktime(&tm);
    // mktime rolls a day the month lacks into the next month: 2023/2/30 becomes March 2, so
    // tm_mday is 2, not 30, and the date is refused.
    if (t == static_cast<std::time_t>(-1) || tm.tm_mday != d) return std::nullopt;
    return t;
}

} // namespace

WordControl* WordControl::Instance = nullptr;

void WordControl::Declare(Engine::FieldList& f)
{
    f.Add("UpdateDay", &WordControl::UpdateDay);
    f.Add("CheckID", &WordControl::CheckID);
    f.Add("CheckTimeout", &WordControl::CheckTimeout);
}

std::string WordControl::CheckKey() { return Engine::Settings::GetString(CheckKeySetting, DefaultCheckKey); }
std::string WordControl::CacheKey() { return Engine::Settings::GetString(CacheKeySetting, DefaultCacheKey); }

std::string WordControl::HostUrl(const char* setting, const char* path)
{
    std::string host = Engine::Settings::GetString(setting);
    if (host.empty()) return {};
    if (!Engine::Url::IsWebAddress(host)) {
        // The warning names the setting but not its value. The empty result then counts as no
        // host, which Download and AsyncCheck test for.
        LogTool::Warn(std::string("WordControl: the setting ") + setting + " is not an http(s) address; using none");
        return {};
    }
    while (host.ends_with('/')) host.pop_back();
    // The paths begin with a slash, so those ending the host are dropped first; "host//" and "/a"
    // give "host/a".
    return host + path;
}

void WordControl::Awake()
{
    Instance = this;
    UpdateUrl = HostUrl(ListHostSetting, ListPath);
    CheckUrl = HostUrl(CheckHostSetting, CheckPath);
    _file_path = StorageTool::DefaultPath() + "Word.txt";
}

void WordControl::OnDestroy()
{
    // If another instance has woken since, Instance points to that one and must survive the end of
    // this one.
    if (Instance == this) Instance = nullptr;
}

void WordControl::Start()
{
    std::optional<std::string> text;
    if (Engine::Files::Exists(_file_path)) text = Engine::Files::Read(_file_path);
    // The resource stands in only for a file that is absent or could not be read. A file that was
    // read but has a bad form leads to the download instead.
    if (!text) {
        text = Engine::Resources::LoadText("word");
        if (!text) {
            Download();
            return;
        }
    }
    if (!ReadCached(*text)) Download();
}

std::string WordControl::DateText(std::time_t when)
{
    std::tm tm{};
    localtime_r(&when, &tm);
    // tm_year counts from 1900 and tm_mon from 0. Month and day are not padded, as in 2024/5/6, a
    // form ParseDate reads back.
    return std::to_string(tm.tm_year + 1900) + "/" + std::to_string(tm.tm_mon + 1) + "/" + std::to_string(tm.tm_mday);
}

bool WordControl::ReadCached(const std::string& text)
{
    // Exactly two pieces: a blank at either end or a second blank makes a third.
    const std::size_t blank = text.find(' ');
    if (blank == std::string::npos || text.find(' ', blank + 1) != std::string::npos) return false;
    const std::optional<std::time_t> date = ParseDate(text.substr(0, blank));
    if (!date) return false;
    try {
        // The words go into a copy that is installed only once deciphering and decoding have
        // succeeded, so an exception leaves the present set whole.
        auto words = std::make_shared<Talvek::SDK::WordSet>(*_word_set);
        AddWords(*words, SecretTool::RijndaelDecrypt(text.substr(blank + 1), CacheKey()));
        _word_set = std::move(words);
        // The age counts from local midnight of the written date and is checked after the words
        // are installed, so an old list still serves until a download succeeds. With UpdateDay 5,
        // a list dated 2024/5/1 is fresh through May 5 and old from midnight of May 6.
        const double days = std::difftime(std::time(nullptr), *date) / 86400.0;
        return days < static_cast<double>(UpdateDay);
    } catch (const std::exception& ex) {
        LogTool::Error(std::string("WordControl: the word cache is unreadable: ") + ex.what());
        return false;
    }
}

void WordControl::Download()
{
    if (UpdateUrl.empty()) {
        LogTool::Norm("WordControl: no word-list host; the local list stays");
        return;
    }
    NetworkTool::AsyncGet(
        *this, UpdateUrl,
        [this](bool flag, std::string data) {
            // A failed request ends here without a retry, and the local set goes on deciding.
            if (flag) StartCoroutine(TakeReply(std::move(data)));
        },
        std::chrono::seconds(30), Talvek::SDK::WordDocument::MaxBytes);
}

Engine::Routine WordControl::TakeReply(std::string reply)
{
    // The worker gets its own copies of the key, the path and the pointer. The shared pointer
    // keeps the known set alive while the worker copies it, and no member is touched off the frame
    // thread.
    std::future<Downloaded> read =
        Engine::OffFrame([reply = std::move(reply), known = _word_set, key = CacheKey(), path = _file_path] {
            return ReadDownload(reply, *known, key, path);
        });
    Engine::WaitUntil done = Engine::Done(read);
    co_await done;
    try {
        // get raises again whatever ReadDownload raised on the worker, such as for a list that is
        // not Base64; the catch below logs it and _word_set stays.
        Downloaded got = read.get();
        if (!got.words) {
            LogTool::Warn("WordControl: the word-list reply holds no list");
        } else {
            _word_set = std::move(got.words);
            if (!got.cache_error.empty()) LogTool::Error("WordControl: " + got.cache_error);
        }
    } catch (const std::exception& ex) {
        LogTool::Error(std::string("WordControl: ") + ex.what());
    }
}

bool WordControl::CheckWord(const std::string& info) const { return _word_set->FindIn(info) != nullptr; }

void WordControl::AsyncCheck(const std::string& info, WordResult back, bool pinyin, std::int32_t level)
{
    if (CheckUrl.empty()) {
        // Status 0 and completed false send Decide straight to the local set. That set ignores
        // pinyin and level, which only the service receives.
        Decide(info, back, 0, false, {});
        return;
    }
    const std::string ts = std::to_string(TimeTool::TimeStamp());
    // The digest covers the same appid and ts as the URL, with the key appended. The key itself is
    // not sent, and ts must be the one string used in both places.
    const std::string sign = SecretTool::Md5Encrypt("appid=" + CheckID + "&ts=" + ts + "&" + CheckKey());
    Engine::Http::Request request;
    request.method = Engine::Http::Request::Method::Post;
    request.url = CheckUrl + "?appid=" + NetworkTool::UrlEncode(CheckID) + "&ts=" + ts + "&sign=" + sign;
    request.body = "toCheck=" + NetworkTool::UrlEncode(info) + "&level=" + std::to_string(level) +
                   "&byPinyin=" + (pinyin ? "true" : "false") + "&simpleMatch=true";
    request.timeout = std::chrono::milliseconds(static_cast<long long>(CheckTimeout * 1000.0f));
    request.maxBody = NetworkTool::DocumentBytes;
    Engine::Http::Send(std::move(request), AliveToken(), [this, info, back](const Engine::Http::Response& r) {
        Decide(info, back, r.status, r.completed, r.body);
    });
}

WordErcode WordControl::ReadCheckReply(std::string_view body)
{
    // The service answers an object (its members name what it found, {} when nothing) or, for a
    // wrong device clock, a reply holding 1003; anything else is not an answer.
    const Velmora::Base::Value reply = Velmora::Base::ParseReply(body);
    // The object test comes first, so 1003 inside an object's member counts as a hit and not as a
    // clock refusal.
    if (reply.is_object()) return reply.empty() ? WordErcode::Success : WordErcode::ShieldWord;
    if (body.find("1003") != std::string_view::npos) return WordErcode::TimeWrong;
    throw Velmora::Base::ValueError("the word-check reply is neither an object nor a clock refusal");
}

void WordControl::Decide(const std::string& info, const WordResult& back, long status, bool completed,
                         const std::string& body) const
{
    // The decision is made first and handed over once, outside the guard of the decode: a
    // callback that fails must not be called again with the local decision.
    std::optional<WordErcode> answer;
    if (completed && status == 200) {
        try {
            answer = ReadCheckReply(body);
        } catch (const std::exception& ex) {
            LogTool::Error(std::string("WordControl: word-check reply not understood: ") + ex.what());
        }
    }
    const bool remote = answer.has_value();
    // An unfinished request, another status or a reply that raised all leave answer empty and
    // arrive here. A TimeWrong answer does not: it goes to the caller as it is, with web true.
    if (!remote) answer = CheckWord(info) ? WordErcode::ShieldWord : WordErcode::Success;
    if (back) back(*answer, remote);
}
