// Our JSON reader and writer side by side with nlohmann-json and RapidJSON (benchmark-only
// dependencies) on a service-like answer of about 100 KB and a 2 MB document of many small objects.
// After the runs, a table gives MB/s for each library and our ratio to each (above 1 means faster).
// RapidJSON is measured through its DOM (rapidjson::Document), the form comparable to our tree.
// On a busy machine run it with --benchmark_repetitions=5: the table then takes each one's median.
#include <benchmark/benchmark.h>
#include <rapidjson/document.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>

#include "bench/support/RatioReporter.h"
#include "core/json/Json.h"

namespace {

// An answer shaped like the service's: the envelope, then players with accounts and a long list of
// transactions whose fields travel as text, with a few numbers, booleans, nulls and escapes.
std::string serviceAnswer(size_t targetBytes) {
    std::mt19937 random(7);
    std::string s = R"({"status":"success","message":"OK","code":"","execution_time":"0.0312",)"
                    R"("achievements":[{"id":"12","name":"First Deposit","points":50}],"players":[)";
    for (int p = 0; p < 3; ++p) {
        s += (p ? "," : "");
        s += R"({"playerid":")" + std::to_string(1000 + p) + R"(","firstname":"Kid )" + std::to_string(p) +
             R"(","birthday":"2015-04-0)" + std::to_string(p + 1) + R"(","avatar":null,"accounts":[)";
        const char* types[] = {"Spending", "Savings", "Giving"};
        for (int a = 0; a < 3; ++a) {
            s += (a ? "," : "");
            s += R"({"accountid":")" + std::to_string(5000 + p * 3 + a) + R"(","type":")" + types[a] +
                 R"(","balance":")" + std::to_string(random() % 10000) + ".25\",\"interest\":0.015}";
        }
        s += "]}";
    }
    s += R"(],"transactions":[)";
    for (int t = 0; s.size() < targetBytes; ++t) {
        s += (t ? "," : "");
        s += R"({"transactionid":")" + std::to_string(90000 + t) + R"(","playerid":")" +
             std::to_string(1000 + t % 3) + R"(","amount":")" + std::to_string(random() % 500) + "." +
             std::to_string(10 + random() % 90) + R"(","date":"2026-12-)" + std::to_string(10 + t % 18) +
             R"(","note":"Allowance for week )" + std::to_string(t) +
             R"( \"chores\" \/ caf\u00e9","category":"Income","recurring":)" + (t % 4 ? "false" : "true") +
             R"(,"balance_after":)" + std::to_string(random() % 100000 / 100.0) + "}";
    }
    s += "]}";
    return s;
}

// A flat array of many small records.
std::string manySmallObjects(size_t targetBytes) {
    std::mt19937 random(11);
    std::string s = "[";
    for (int i = 0; s.size() < targetBytes; ++i) {
        s += (i ? "," : "");
        s += R"({"id":)" + std::to_string(i) + R"(,"name":"item)" + std::to_string(random() % 1000) +
             R"(","x":)" + std::to_string(random() % 2000 / 8.0) + R"(,"on":)" + (i % 2 ? "true" : "false") +
             "}";
    }
    s += "]";
    return s;
}

const std::string& document(int which) {
    static const std::string answer = serviceAnswer(100 * 1024);
    static const std::string many = manySmallObjects(2 * 1024 * 1024);
    return which == 0 ? answer : many;
}

template <typename Read>
void readBench(benchmark::State& state, Read read) {
    const std::string& text = document(static_cast<int>(state.range(0)));
    for (auto _ : state) read(text);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void Coinwick_Read(benchmark::State& state) {
    readBench(state, [](const std::string& text) {
        json::UnknownElement root;
        if (text[0] == '{') {
            json::Reader::Read_i(root.ConvertTo<json::Object>(), std::string_view(text));
        } else {
            json::Reader::Read_i(root.ConvertTo<json::Array>(), std::string_view(text));
        }
        benchmark::DoNotOptimize(root);
    });
}

void Nlohmann_Read(benchmark::State& state) {
    readBench(state, [](const std::string& text) {
        nlohmann::json root = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(root);
    });
}

void RapidJSON_Read(benchmark::State& state) {
    readBench(state, [](const std::string& text) {
        rapidjson::Document root;
        root.Parse(text.data(), text.size());
        if (root.HasParseError())
            std::abort();
        benchmark::DoNotOptimize(root);
    });
}

void Coinwick_ReadStream(benchmark::State& state) {
    readBench(state, [](const std::string& text) {
        std::istringstream stream(text);
        json::UnknownElement root;
        if (text[0] == '{') {
            json::Reader::Read_i(root.ConvertTo<json::Object>(), stream);
        } else {
            json::Reader::Read_i(root.ConvertTo<json::Array>(), stream);
        }
        benchmark::DoNotOptimize(root);
    });
}

void Nlohmann_ReadStream(benchmark::State& state) {
    readBench(state, [](const std::string& text) {
        std::istringstream stream(text);
        nlohmann::json root = nlohmann::json::parse(stream);
        benchmark::DoNotOptimize(root);
    });
}

// Writing is measured by the size of the written text, which differs between the two libraries
// (20-digit numbers here); bytes of the original document are counted for both, for a fair rate.
void Coinwick_Write(benchmark::State& state) {
    const std::string& text = document(static_cast<int>(state.range(0)));
    json::UnknownElement root;
    if (text[0] == '{') {
        json::Reader::Read_i(root.ConvertTo<json::Object>(), std::string_view(text));
    } else {
        json::Reader::Read_i(root.ConvertTo<json::Array>(), std::string_view(text));
    }
    for (auto _ : state) benchmark::DoNotOptimize(json::Writer::ToString(root));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void Nlohmann_Write(benchmark::State& state) {
    const std::string& text = document(static_cast<int>(state.range(0)));
    nlohmann::json root = nlohmann::json::parse(text);
    for (auto _ : state) benchmark::DoNotOptimize(root.dump(1, '\t'));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

// Arguments: 0 the 100 KB answer, 1 the 2 MB list.
BENCHMARK(Coinwick_Read)->Arg(0)->Arg(1);
BENCHMARK(Nlohmann_Read)->Arg(0)->Arg(1);
BENCHMARK(RapidJSON_Read)->Arg(0)->Arg(1);
BENCHMARK(Coinwick_ReadStream)->Arg(0)->Arg(1);
BENCHMARK(Nlohmann_ReadStream)->Arg(0)->Arg(1);
BENCHMARK(Coinwick_Write)->Arg(0)->Arg(1);
BENCHMARK(Nlohmann_Write)->Arg(0)->Arg(1);

}  // namespace

int main(int argc, char** argv) {
    return runWithRatios(argc, argv, "(0 answer, 1 list)", {"Nlohmann", "RapidJSON"});
}
