// The JSON-RPC dispatcher: parsing, checking the parameters against the row's kinds, calling, and the reply.
#include "app/automation/core/AutomationDispatcher.h"

#include "app/automation/core/AutomationObject.h"

#include "framework/JsonInput.h"

#include <rapidjson/document.h>
#include <rapidjson/encodings.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <exception>
#include <limits>
#include <vector>

namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

// A fault found before the method runs, with the code it is answered with.
struct CRequestFault
{
    // CRequestFault does not derive from std::exception, so Handle catches it in a clause of its
    // own and answers with this code instead of ERROR_METHOD_FAILED.
    int m_nCode;
    std::string m_sMessage;
};

// Where the UTF-8 check puts the bytes it has checked: nowhere.
struct CDiscardStream
{
    // Validate copies the bytes it reads to an output stream, and Put is the only member it uses.
    void Put(char) {}
};

// Validate reads one character per turn, so the position moves on by one to four bytes. A NUL
// passes as plain ASCII, which is why ReadInputs looks for it separately.
bool IsUtf8(const char* text, std::size_t length)
{
    rapidjson::StringStream stream(text);
    CDiscardStream discard;
    while (stream.Tell() < length)
        if (!rapidjson::UTF8<>::Validate(stream, discard))
            return false;
    return true;
}

// The text with every byte that is not part of valid UTF-8 replaced by U+FFFD, so that a reply that
// echoes what a client sent (a method's name, an id) stays valid JSON.
std::string ValidUtf8(std::string_view text)
{
    if (IsUtf8(text.data(), text.size()))
        return std::string(text);
    // A copy ends in a NUL, where a sequence cut short at the end stops being read.
    const std::string bytes(text);
    struct CAppend
    {
        std::string& m_Text;
        void Put(char c) { m_Text += c; }
    };
    std::string valid;
    std::string sequence;
    CAppend into{sequence};
    for (std::size_t at = 0; at < bytes.size();) {
        rapidjson::StringStream stream(bytes.c_str() + at);
        sequence.clear();
        const bool whole = rapidjson::UTF8<>::Validate(stream, into);
        if (whole && stream.Tell() > 0 && at + stream.Tell() <= bytes.size()) {
            valid += sequence;
            at += stream.Tell();
        } else {
            // One byte of a broken sequence goes; what follows it is read afresh.
            valid += "\xEF\xBF\xBD";
            // The bytes 41 E2 82 42 show the effect: 41 is kept, E2 fails because 42 cannot end
            // its sequence, 82 fails because it cannot begin one, and 42 is kept. The result is
            // "A", two replacement characters and "B".
            ++at;
        }
    }
    return valid;
}

// The Writer passes the bytes of a text on without checking their encoding, so texts that come
// from a client or from the automation object are written through here.
void WriteText(Writer& writer, std::string_view text)
{
    const std::string valid = ValidUtf8(text);
    writer.String(valid.data(), static_cast<rapidjson::SizeType>(valid.size()));
}

std::string Ordinal(std::size_t index) { return "parameter " + std::to_string(index + 1); }

template <class Integer>
bool ReadInteger(const rapidjson::Value& value, Integer& result)
{
    // A number written with a point or an exponent is held as a double, so 3.0 is refused where an
    // integer is expected.
    if (!value.IsInt64())
        return false;
    const std::int64_t number = value.GetInt64();
    // Tested in 64 bits before the cast, which would otherwise change the value without notice:
    // 40000 is refused for a short. On failure result stays as it was.
    if (number < std::numeric_limits<Integer>::min() || number > std::numeric_limits<Integer>::max())
        return false;
    result = static_cast<Integer>(number);
    return true;
}

// The inputs of a row from the request's params, or the fault that rejects them.
std::vector<CAutomationValue> ReadInputs(const CAutomationMethod& method, const rapidjson::Value* params)
{
    // A request without "params" is treated as one with an empty array: a method without inputs
    // accepts it, and the others answer with the message about the count. An explicit null is no
    // array and is refused.
    static const rapidjson::Value empty(rapidjson::kArrayType);
    if (!params)
        params = &empty;
    if (!params->IsArray())
        throw CRequestFault{CAutomationDispatcher::ERROR_INVALID_PARAMS, "params must be an array"};
    if (params->Size() != method.m_Inputs.size())
        throw CRequestFault{CAutomationDispatcher::ERROR_INVALID_PARAMS,
                            method.m_sName + " takes " + std::to_string(method.m_Inputs.size()) + " parameters, not " +
                                std::to_string(params->Size())};
    // The values are added in the order of m_Inputs, each in the type of its kind, so a handler
    // can take them by position.
    std::vector<CAutomationValue> inputs;
    for (std::size_t i = 0; i < method.m_Inputs.size(); ++i) {
        const rapidjson::Value& value = (*params)[static_cast<rapidjson::SizeType>(i)];
        const auto fault = [&](const char* what) {
            return CRequestFault{CAutomationDispatcher::ERROR_INVALID_PARAMS,
                                 Ordinal(i) + " of " + method.m_sName + " " + what};
        };
        switch (method.m_Inputs[i]) {
        case EAutomationKind::S: {
            short number = 0;
            if (!ReadInteger(value, number))
                throw fault("must be an integer from -32768 to 32767");
            inputs.emplace_back(number);
            break;
        }
        case EAutomationKind::L: {
            std::int32_t number = 0;
            if (!ReadInteger(value, number))
                throw fault("must be an integer from -2147483648 to 2147483647");
            inputs.emplace_back(number);
            break;
        }
        case EAutomationKind::D: {
            if (!value.IsNumber())
                throw fault("must be a number");
            const double number = value.GetDouble();
            // Bit i of m_FloatInputs marks input i, so the mask 4 marks the third one. There 1e39
            // is refused, as a float ends near 3.4e38, while an unmarked input accepts it.
            if ((method.m_FloatInputs & (1u << i)) && std::fabs(number) > std::numeric_limits<float>::max())
                throw fault("is too large for the model's single-precision value");
            inputs.emplace_back(number);
            break;
        }
        case EAutomationKind::B: {
            if (!value.IsString())
                throw fault("must be a text");
            const char* text = value.GetString();
            const std::size_t length = value.GetStringLength();
            // JSON can carry a NUL as an escape, and code that reads the text as a C string would
            // stop there and use only its beginning.
            if (std::memchr(text, '\0', length))
                throw fault("holds a NUL character");
            // An input is refused rather than repaired as in a reply, since the method would
            // otherwise work with a text the client did not send.
            if (!IsUtf8(text, length))
                throw fault("is not UTF-8");
            inputs.emplace_back(std::string(text, length));
            break;
        }
        }
    }
    return inputs;
}

void WriteOutput(Writer& writer, const CAutomationValue& value)
{
    // NaN and infinity must not reach Double: the Writer refuses them without writing a value,
    // which would leave a gap in the "out" array. The last branch takes the integer kinds.
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>)
                WriteText(writer, v);
            else if constexpr (std::is_same_v<T, double>) {
                // JSON has no NaN or infinity: they travel as the texts the data files use.
                if (std::isnan(v))
                    writer.String("NaN");
                else if (std::isinf(v))
                    writer.String(v > 0 ? "Infinity" : "-Infinity");
                else
                    writer.Double(v);
            } else
                writer.Int(v);
        },
        value);
}

// The id of a reply as JSON text: "null" when the request gave none or could not be read.
constexpr std::string_view kNoId = "null";

// Leaves the object open: the caller adds "result" or "error" and closes it.
void StartReply(Writer& writer, std::string_view id)
{
    writer.StartObject();
    writer.Key("jsonrpc");
    writer.String("2.0");
    writer.Key("id");
    // The id is JSON text already, with quotes if it is a string, so it goes in raw; String would
    // quote it a second time.
    writer.RawValue(id.data(), id.size(), rapidjson::kNumberType);
}

// The request's id as the reply echoes it: a text with any byte that is no UTF-8 replaced, and a
// number exactly as it was written (an integer beyond 64 bits is no double).
std::string IdText(const rapidjson::Value* id, std::string_view line)
{
    // A missing id and a null one give the same text here; Handle tells them apart, since only the
    // missing one suppresses the reply.
    if (!id || id->IsNull())
        return std::string(kNoId);
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    if (id->IsString()) {
        WriteText(writer, std::string_view(id->GetString(), id->GetStringLength()));
        return buffer.GetString();
    }
    if (id->IsInt64() || id->IsUint64()) {
        id->Accept(writer);
        return buffer.GetString();
    }
    // The line was read once already (its nesting checked): read again, numbers kept as written.
    rapidjson::Document asWritten;
    // With numbers kept as strings, the id 1.50 comes back as 1.50 and not 1.5, and an integer of
    // 30 digits keeps all of them. The text is returned without quotes, so the reply still holds a
    // number.
    asWritten.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag>(line.data(), line.size());
    if (!asWritten.HasParseError() && asWritten.IsObject()) {
        // Through a const view: its member iterators compare with MemberEnd() as one type.
        const rapidjson::Value& fields = asWritten;
        const auto member = fields.FindMember("id");
        if (member != fields.MemberEnd() && member->value.IsString())
            return {member->value.GetString(), member->value.GetStringLength()};
    }
    id->Accept(writer);
    return buffer.GetString();
}

// withStatus adds "data" with status -1, which marks a failure of the method itself as opposed to
// a request that was rejected before. The details are written only along with it.
std::string ErrorReply(std::string_view id, int code, const std::string& message, bool withStatus,
                       const std::string& details = "")
{
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    StartReply(writer, id);
    writer.Key("error");
    writer.StartObject();
    writer.Key("code");
    writer.Int(code);
    writer.Key("message");
    WriteText(writer, message);
    if (withStatus) {
        writer.Key("data");
        writer.StartObject();
        writer.Key("status");
        writer.Int(-1);
        if (!details.empty()) {
            writer.Key("details");
            WriteText(writer, details);
        }
        writer.EndObject();
    }
    writer.EndObject();
    writer.EndObject();
    return buffer.GetString();
}

std::string ResultReply(std::string_view id, const CAutomationMethod& method, short status,
                        const std::vector<CAutomationValue>& outputs, const std::string& details)
{
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    StartReply(writer, id);
    writer.Key("result");
    writer.StartObject();
    // A row without a status gets none in the reply, so a client can tell it from a method that
    // reported 0.
    if (method.m_bHasStatus) {
        writer.Key("status");
        writer.Int(status);
    }
    writer.Key("out");
    writer.StartArray();
    for (const CAutomationValue& value : outputs)
        WriteOutput(writer, value);
    writer.EndArray();
    if (!details.empty()) {
        writer.Key("details");
        WriteText(writer, details);
    }
    writer.EndObject();
    writer.EndObject();
    return buffer.GetString();
}

} // namespace

CAutomationDispatcher::CAutomationDispatcher(CPileAutomation& object, std::span<const CAutomationMethod> table)
    : m_Object(object), m_Table(table)
{
}

// Compares names exactly, row by row, and the first match wins. The pointer leads into the table
// and is not the caller's to free.
const CAutomationMethod* CAutomationDispatcher::Find(const std::string& name) const
{
    const auto row = std::find_if(m_Table.begin(), m_Table.end(),
                                  [&](const CAutomationMethod& method) { return method.m_sName == name; });
    return row == m_Table.end() ? nullptr : &*row;
}

// There is no parsed request to take an id from, so the reply carries null.
std::string CAutomationDispatcher::OversizedLineReply()
{
    return ErrorReply(kNoId, ERROR_INVALID_REQUEST, "request line longer than 1 MiB", false);
}

// Takes a line through parsing, the checks of the request's fields, the search for the row, the
// reading of the inputs and the handler, and the first step that fails decides the error reply.
// Until the id has been accepted, errors carry null. The checks up to "method" return at once and
// so answer even a request without an id; from the search on, the reply is collected and dropped
// at the end for a notification.
std::optional<std::string> CAutomationDispatcher::Handle(std::string_view line)
{
    rapidjson::Document request;
    if (!Tarko::ParseOutsideJson(request, line))
        return ErrorReply(kNoId, ERROR_PARSE, "parse error: not JSON", false);
    if (!request.IsObject())
        return ErrorReply(kNoId, ERROR_INVALID_REQUEST, "invalid request: not a request object", false);

    // Read through a const view: its member iterators compare with MemberEnd() as one type.
    const rapidjson::Value& fields = request;
    const auto idMember = fields.FindMember("id");
    // Only a missing id makes a notification; an id of null is answered.
    const bool notification = idMember == fields.MemberEnd();
    if (!notification && !idMember->value.IsString() && !idMember->value.IsNumber() && !idMember->value.IsNull())
        return ErrorReply(kNoId, ERROR_INVALID_REQUEST, "invalid request: id must be a text, a number or null", false);
    // Taken before the remaining checks so that their errors can already echo it.
    const std::string id = IdText(notification ? nullptr : &idMember->value, line);
    const auto version = fields.FindMember("jsonrpc");
    if (version == fields.MemberEnd() || !version->value.IsString() ||
        std::string_view(version->value.GetString()) != "2.0")
        return ErrorReply(id, ERROR_INVALID_REQUEST, "invalid request: \"jsonrpc\" must be \"2.0\"", false);
    const auto name = fields.FindMember("method");
    if (name == fields.MemberEnd() || !name->value.IsString())
        return ErrorReply(id, ERROR_INVALID_REQUEST, "invalid request: \"method\" must be a text", false);

    const std::string methodName(name->value.GetString(), name->value.GetStringLength());
    std::optional<std::string> reply;
    const CAutomationMethod* method = Find(methodName);
    if (!method)
        reply = ErrorReply(id, ERROR_METHOD_NOT_FOUND, "method not found: " + methodName, false);
    else {
        const auto params = fields.FindMember("params");
        try {
            const std::vector<CAutomationValue> inputs =
                ReadInputs(*method, params == fields.MemberEnd() ? nullptr : &params->value);
            std::vector<CAutomationValue> outputs;
            // Texts left by an earlier call would otherwise end up in this reply, since a
            // successful result also carries LastErrorDetails.
            m_Object.ClearLastError();
            const short status = method->m_Handler(m_Object, inputs, outputs);
            // A status other than 0 turns the reply into an error and the outputs are dropped. For
            // a row without a status the handler's return value is ignored and the reply is a
            // result.
            if (method->m_bHasStatus && status != 0)
                reply =
                    ErrorReply(id, ERROR_METHOD_FAILED, m_Object.LastError().empty() ? "E_FAIL" : m_Object.LastError(),
                               true, m_Object.LastErrorDetails());
            else
                reply = ResultReply(id, *method, status, outputs, m_Object.LastErrorDetails());
        } catch (const CRequestFault& fault) {
            reply = ErrorReply(id, fault.m_nCode, fault.m_sMessage, false);
        } catch (const std::exception& error) {
            // What a handler throws is turned into a reply here, so a failed call does not keep
            // the next line from being handled.
            reply = ErrorReply(id, ERROR_METHOD_FAILED, error.what(), true);
        } catch (...) {
            reply = ErrorReply(id, ERROR_METHOD_FAILED, "unknown exception", true);
        }
    }
    // The method has run by now and its effects stay; only the reply is left out, even when it is
    // an error.
    if (notification)
        return std::nullopt;
    return reply;
}
