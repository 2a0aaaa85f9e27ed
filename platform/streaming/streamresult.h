// The outcome of reading or converting a component stream: a value, or an error message for the user.
#pragma once

#include <QString>
#include <utility>
#include <variant>

struct StreamError
{
    QString message;
};

template <typename T> class StreamResult
{
public:
    StreamResult(T value)
        : m_outcome(std::move(value))
    {
    }
    StreamResult(StreamError error)
        : m_outcome(std::move(error))
    {
    }

    bool ok() const { return std::holds_alternative<T>(m_outcome); }
    explicit operator bool() const { return ok(); }
    const T &value() const & { return std::get<T>(m_outcome); }
    T &value() & { return std::get<T>(m_outcome); }
    T &&value() && { return std::get<T>(std::move(m_outcome)); }
    // Empty when the result holds a value.
    QString errorMessage() const { return ok() ? QString() : std::get<StreamError>(m_outcome).message; }

private:
    std::variant<T, StreamError> m_outcome;
};

// A result with no value: success, or an error.
struct StreamDone
{
};
using StreamStatus = StreamResult<StreamDone>;
inline StreamStatus streamSuccess()
{
    return StreamDone {};
}
