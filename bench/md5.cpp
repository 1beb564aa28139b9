// Our MD5 against OpenSSL's on 64-byte and 8 KiB inputs (the target: at least OpenSSL's rate at
// 8 KiB, nine tenths of it at 64 bytes). OpenSSL is measured both through its one-shot low-level
// MD5() (the one the table compares with) and through a reused EVP context. On a busy machine run
// it with --benchmark_repetitions=5: the table then takes each one's median.
#define OPENSSL_SUPPRESS_DEPRECATED  // MD5() is deprecated but is OpenSSL's fastest path
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <openssl/md5.h>

#include <random>
#include <string>

#include "bench/support/RatioReporter.h"
#include "core/MD5.h"

namespace {

std::string input(int64_t size) {
    std::mt19937 random(5);
    std::string bytes(static_cast<size_t>(size), '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
}

void Coinwick_MD5(benchmark::State& state) {
    const std::string bytes = input(state.range(0));
    for (auto _ : state) {
        class MD5 digest;  // "class": OpenSSL declares a function MD5 too
        digest.update(bytes.data(), bytes.size());
        digest.finalize();
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void Coinwick_md5Hex(benchmark::State& state) {
    const std::string bytes = input(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(md5(bytes));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void OpenSSL_MD5(benchmark::State& state) {
    const std::string bytes = input(state.range(0));
    unsigned char digest[MD5_DIGEST_LENGTH];
    for (auto _ : state) {
        MD5(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest);
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void OpenSSL_EVP(benchmark::State& state) {
    const std::string bytes = input(state.range(0));
    EVP_MD* md = EVP_MD_fetch(nullptr, "MD5", nullptr);
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    for (auto _ : state) {
        EVP_DigestInit_ex2(ctx, md, nullptr);
        EVP_DigestUpdate(ctx, bytes.data(), bytes.size());
        EVP_DigestFinal_ex(ctx, digest, &length);
        benchmark::DoNotOptimize(digest);
    }
    EVP_MD_CTX_free(ctx);
    EVP_MD_free(md);
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

BENCHMARK(Coinwick_MD5)->Arg(64)->Arg(8192);
BENCHMARK(Coinwick_md5Hex)->Arg(64)->Arg(8192);
BENCHMARK(OpenSSL_MD5)->Arg(64)->Arg(8192);
BENCHMARK(OpenSSL_EVP)->Arg(64)->Arg(8192);

}  // namespace

int main(int argc, char** argv) {
    return runWithRatios(argc, argv, "(input bytes)", {"OpenSSL"});
}
