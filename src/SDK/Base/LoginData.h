/*
 * Holds six identity strings, empty until Set replaces them all together.
 */
#pragma once
// The player's identity at the channel.
#include <string>
#include <utility>

namespace Talvek::SDK {

class LoginData {
public:
    const std::string& Name() const { return name; }
    const std::string& Head() const { return head; }
    const std::string& Token() const { return token; }
    const std::string& UserID() const { return user_id; }
    const std::string& OpenID() const { return open_id; }
    const std::string& UnionID() const { return union_id; }

    // All six parameters have the same type, so the compiler cannot catch swapped arguments; keep
    // the order name, head, token, user, open, union. A caller changing one value has to pass the
    // other five again. References obtained earlier from the getters show the new values.
    void Set(std::string n, std::string h, std::string t, std::string user, std::string open, std::string unionId)
    {
        name = std::move(n);
        head = std::move(h);
        token = std::move(t);
        user_id = std::move(user);
        open_id = std::move(open);
        union_id = std::move(unionId);
    }

private:
    std::string name;
    std::string head;
    std::string token;
    std::string user_id;
    std::string open_id;
    std::string union_id;
};

} // namespace Talvek::SDK
