#pragma once
// The platform this program was built for, fixed at compile time. There is no editor, so every
// "NoE" flag equals its platform flag and IsEditor is false.

class PlatformTool {
public:
    PlatformTool() = delete;

    static constexpr bool IsEditor() { return false; }
    static constexpr bool IsAndroid() { return platform == Platform::Android; }
    static constexpr bool IsAndroidNoE() { return IsAndroid() && !IsEditor(); }
    static constexpr bool IsIOS() { return platform == Platform::IOS; }
    static constexpr bool IsIOSNoE() { return IsIOS() && !IsEditor(); }
    static constexpr bool IsPC() { return platform == Platform::PC; }
    static constexpr bool IsPCNoE() { return IsPC() && !IsEditor(); }

private:
    enum class Platform { Android, IOS, PC };
#if defined(__ANDROID__)
    static constexpr Platform platform = Platform::Android;
#elif defined(__APPLE__) && defined(VELMORA_IOS)
    static constexpr Platform platform = Platform::IOS;
#else
    static constexpr Platform platform = Platform::PC;
#endif
};
