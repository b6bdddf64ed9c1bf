#pragma once
// The result of a step that can be refused or can fail: its value, or the
// Problem that stopped it. A Problem carries its catalogue message (id,
// English, values), not a text: it is rendered in the user's language only
// where it is shown (ProblemText).

#include <cstddef>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "i18n/message_catalogue.h"

namespace tarvosen {

// A message of the catalogue: its id, its English text with places %1..%9,
// and the values for them.
struct FailureMessage {
    int id = 0;
    std::string english;
    std::vector<std::string> values;
};

struct Problem {
    enum class Kind {
        Refused,  // the input does not suit the step
        Failed,   // the platform or the data failed (a file, a device)
    };
    Kind kind = Kind::Failed;
    FailureMessage message;
    // Where the problem is, when it is in a file: for a front end that goes to
    // the line and for tests. The message names them itself where it shows them.
    std::string file;
    std::size_t line = 0;
};

inline Problem Refusal(FailureMessage message, std::string file = {}, std::size_t line = 0) {
    return {Problem::Kind::Refused, std::move(message), std::move(file), line};
}
inline Problem FailureOf(FailureMessage message, std::string file = {}, std::size_t line = 0) {
    return {Problem::Kind::Failed, std::move(message), std::move(file), line};
}

// The problem's message in the language of `texts` (English by default).
inline std::string ProblemText(const Problem& problem, const MessageTexts& texts = {}) {
    const FailureMessage& m = problem.message;
    if (m.id == 0) return m.english;
    return texts(m.id, m.english, m.values);
}

// A value of T, or the Problem that stopped the step that was to give it.
template <class T>
class [[nodiscard]] Result {
  public:
    Result(T value) : held_(std::move(value)) {}
    Result(Problem problem) : held_(std::move(problem)) {}

    bool ok() const { return held_.index() == 0; }
    explicit operator bool() const { return ok(); }
    // Only when ok().
    T& value() { return std::get<0>(held_); }
    const T& value() const { return std::get<0>(held_); }
    T& operator*() { return value(); }
    const T& operator*() const { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    // Only when !ok().
    const Problem& problem() const { return std::get<1>(held_); }

  private:
    std::variant<T, Problem> held_;
};

// A step that gives no value: done, or the Problem that stopped it.
template <>
class [[nodiscard]] Result<void> {
  public:
    Result() = default;
    Result(Problem problem) : problem_(std::move(problem)), ok_(false) {}

    bool ok() const { return ok_; }
    explicit operator bool() const { return ok_; }
    // Only when !ok().
    const Problem& problem() const { return problem_; }

  private:
    Problem problem_;
    bool ok_ = true;
};

}  // namespace tarvosen
