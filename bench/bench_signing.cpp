// Signing cost: the Authorization header of a typical timeline request, and the hand-built
// HMAC-SHA1 against Qt's QMessageAuthenticationCode on the same key and message.
#include "testrequest.h"

#include <QMessageAuthenticationCode>

#include <benchmark/benchmark.h>

namespace {

// Builds a GET request with four query items and xAuth credentials; every benchmark here starts
// from it, so all three sign or hash input taken from the same request.
TestRequest timelineRequest()
{
    TestRequest request("http://127.0.0.1:8470/statuses/friends_timeline.xml");
    request.addItem("count", "0");
    request.addItem("page", "2");
    request.addItem("max_id", "3512876543210987");
    request.addItem("since_id", "0");
    request.setXouthAuthentication("5c1e6f0a9b2d4e8f7a3c1b5d9e0f2a4c", "0f09ce8994003c90a1db34e73a1a2eb1");
    return request;
}

// Both HMAC benchmarks use this one key, so their figures differ only by implementation.
const QByteArray key = "3f9a0c5e7b21d846a0e9c3b5d7f1e248&0f09ce8994003c90a1db34e73a1a2eb1";

// The timestamp "1300000000" and nonce are fixed, so the base string is identical on every run and
// in both HMAC benchmarks.
QByteArray baseString()
{
    TestRequest request = timelineRequest();
    return request.generateSignatureBase(request.url, Protocol::GET, "1300000000", "abcdefghABCDEFGH");
}

void BM_AuthorizationHeader(benchmark::State &state)
{
    // Built once outside the loop, so only header generation (signing included) is timed.
    TestRequest request = timelineRequest();
    for (auto _ : state)
        benchmark::DoNotOptimize(request.generateAuthorizationHeader(request.url, Protocol::GET));
}

void BM_HmacOurs(benchmark::State &state)
{
    const QByteArray message = baseString();
    for (auto _ : state)
        benchmark::DoNotOptimize(Protocol::hmacSha1(message, key));
}

void BM_HmacQt(benchmark::State &state)
{
    const QByteArray message = baseString();
    for (auto _ : state)
        benchmark::DoNotOptimize(QMessageAuthenticationCode::hash(message, key, QCryptographicHash::Sha1));
}

} // namespace

BENCHMARK(BM_AuthorizationHeader);
BENCHMARK(BM_HmacOurs);
BENCHMARK(BM_HmacQt);
BENCHMARK_MAIN();
