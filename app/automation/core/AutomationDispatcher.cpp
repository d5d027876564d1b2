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
    int m_nCode;
    std::string m_sMessage;
};

// Where the UTF-8 check puts the bytes it has checked: nowhere.
struct CDiscardStream
{
    void Put(char) {}
};

bool IsUtf8(const char* text, std::size_t length)
{
    rapidjson::StringStream stream(text);
    CDiscardStream discard;
    while (stream.Tell() < length)
        if (!rapidjson::UTF8<>::Validate(stream, discard))
            return false;
    return true;
}

std::string Ordinal(std::size_t index) { return "parameter " + std::to_string(index + 1); }

template <class Integer>
bool ReadInteger(const rapidjson::Value& value, Integer& result)
{
    if (!value.IsInt64())
        return false;
    const std::int64_t number = value.GetInt64();
    if (number < std::numeric_limits<Integer>::min() || number > std::numeric_limits<Integer>::max())
        return false;
    result = static_cast<Integer>(number);
    return true;
}

// The inputs of a row from the request's params, or the fault that rejects them.
std::vector<CAutomationValue> ReadInputs(const CAutomationMethod& method, const rapidjson::Value* params)
{
    static const rapidjson::Value empty(rapidjson::kArrayType);
    if (!params)
        params = &empty;
    if (!params->IsArray())
        throw CRequestFault{CAutomationDispatcher::ERROR_INVALID_PARAMS, "params must be an array"};
    if (params->Size() != method.m_Inputs.size())
        throw CRequestFault{CAutomationDispatcher::ERROR_INVALID_PARAMS,
                            method.m_sName + " takes " + std::to_string(method.m_Inputs.size()) + " parameters, not " +
                                std::to_string(params->Size())};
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
            if (std::memchr(text, '\0', length))
                throw fault("holds a NUL character");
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
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>)
                writer.String(v.data(), static_cast<rapidjson::SizeType>(v.size()));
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

void StartReply(Writer& writer, const rapidjson::Value* id)
{
    writer.StartObject();
    writer.Key("jsonrpc");
    writer.String("2.0");
    writer.Key("id");
    if (id)
        id->Accept(writer);
    else
        writer.Null();
}

std::string ErrorReply(const rapidjson::Value* id, int code, const std::string& message, bool withStatus,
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
    writer.String(message.data(), static_cast<rapidjson::SizeType>(message.size()));
    if (withStatus) {
        writer.Key("data");
        writer.StartObject();
        writer.Key("status");
        writer.Int(-1);
        if (!details.empty()) {
            writer.Key("details");
            writer.String(details.data(), static_cast<rapidjson::SizeType>(details.size()));
        }
        writer.EndObject();
    }
    writer.EndObject();
    writer.EndObject();
    return buffer.GetString();
}

std::string ResultReply(const rapidjson::Value* id, const CAutomationMethod& method, short status,
                        const std::vector<CAutomationValue>& outputs)
{
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    StartReply(writer, id);
    writer.Key("result");
    writer.StartObject();
    if (method.m_bHasStatus) {
        writer.Key("status");
        writer.Int(status);
    }
    writer.Key("out");
    writer.StartArray();
    for (const CAutomationValue& value : outputs)
        WriteOutput(writer, value);
    writer.EndArray();
    writer.EndObject();
    writer.EndObject();
    return buffer.GetString();
}

} // namespace

CAutomationDispatcher::CAutomationDispatcher(CPileAutomation& object, std::span<const CAutomationMethod> table)
    : m_Object(object), m_Table(table)
{
}

const CAutomationMethod* CAutomationDispatcher::Find(const std::string& name) const
{
    const auto row = std::find_if(m_Table.begin(), m_Table.end(),
                                  [&](const CAutomationMethod& method) { return method.m_sName == name; });
    return row == m_Table.end() ? nullptr : &*row;
}

std::string CAutomationDispatcher::OversizedLineReply()
{
    return ErrorReply(nullptr, ERROR_INVALID_REQUEST, "request line longer than 1 MiB", false);
}

std::optional<std::string> CAutomationDispatcher::Handle(std::string_view line)
{
    rapidjson::Document request;
    if (!Tarko::ParseOutsideJson(request, line))
        return ErrorReply(nullptr, ERROR_PARSE, "parse error: not JSON", false);
    if (!request.IsObject())
        return ErrorReply(nullptr, ERROR_INVALID_REQUEST, "invalid request: not a request object", false);

    // Read through a const view: its member iterators compare with MemberEnd() as one type.
    const rapidjson::Value& fields = request;
    const auto idMember = fields.FindMember("id");
    const bool notification = idMember == fields.MemberEnd();
    const rapidjson::Value* id = notification ? nullptr : &idMember->value;
    if (id && !id->IsString() && !id->IsNumber() && !id->IsNull())
        return ErrorReply(nullptr, ERROR_INVALID_REQUEST, "invalid request: id must be a text, a number or null",
                          false);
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
            m_Object.ClearLastError();
            const short status = method->m_Handler(m_Object, inputs, outputs);
            if (method->m_bHasStatus && status != 0)
                reply =
                    ErrorReply(id, ERROR_METHOD_FAILED, m_Object.LastError().empty() ? "E_FAIL" : m_Object.LastError(),
                               true, m_Object.LastErrorDetails());
            else
                reply = ResultReply(id, *method, status, outputs);
        } catch (const CRequestFault& fault) {
            reply = ErrorReply(id, fault.m_nCode, fault.m_sMessage, false);
        } catch (const std::exception& error) {
            reply = ErrorReply(id, ERROR_METHOD_FAILED, error.what(), true);
        } catch (...) {
            reply = ErrorReply(id, ERROR_METHOD_FAILED, "unknown exception", true);
        }
    }
    if (notification)
        return std::nullopt;
    return reply;
}
