#pragma once

#include <string>
#include <vector>

namespace engine {
class GEDictionary;
}

namespace VRKLibrary {

// What the reader of a game-server answer cannot do without: the members of
// the answer's data it must find, each a value (a number or a text) or a
// list. An answer whose data lacks one is a bad answer, like data that does
// not decipher, never a record of zeros. Empty: the reader takes any data.
class AnswerShape {
public:
    AnswerShape& value(const char* name);
    AnswerShape& list(const char* name);

    // The first member the data lacks or holds in another form; empty when
    // it has them all.
    std::string firstLacking(engine::GEDictionary* data) const;

private:
    struct Member {
        std::string name;
        bool list;
    };

    std::vector<Member> m_members;
};

}  // namespace VRKLibrary
