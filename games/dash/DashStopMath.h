#pragma once
#include <algorithm>

// The toll and bank stops' point arithmetic. Every product is a single-precision product truncated
// toward zero, with the single-precision constants 0.2f, 0.1f and 0.01f, so some results land one
// below the exact decimal answer (10 % of 100 deposits 9). Kept in one place so the stops, their
// texts and the booking agree; the build uses no fast-math, which would change these results.
struct DashStopMath {
    DashStopMath() = delete;

    // 20 % of the points collected on the road.
    static int toll(int points) { return static_cast<int>(static_cast<float>(points) * 0.2f); }
    // 10 % interest on banked points.
    static int interest(int points) { return static_cast<int>(static_cast<float>(points) * 0.1f); }
    // The slider's deposit: the percent's factor is rounded to single precision first.
    static int deposit(int lapPoints, int percent) {
        const float factor = static_cast<float>(percent) * 0.01f;
        return static_cast<int>(static_cast<float>(lapPoints) * factor);
    }

    // What the next bank would show: B = banked + interest(banked) + deposit, then B's own interest.
    struct Projection {
        int total = 0;
        int interest = 0;
    };
    static Projection projection(int banked, int depositPoints) {
        const int next = banked + interest(banked) + depositPoints;
        return {next + interest(next), interest(next)};
    }

    // The deposit booked: the bank grows by its interest and the deposit, the lap gives the deposit
    // up, and the player's points gain both (held at the points ceiling).
    struct Booking {
        int banked = 0;
        int lapPoints = 0;
        int snoutlyPoints = 0;
    };
    static Booking book(int banked, int lapPoints, int depositPoints, int snoutlyPoints, int ceiling) {
        const int earned = interest(banked);
        const long long points = static_cast<long long>(snoutlyPoints) + depositPoints + earned;
        return {banked + earned + depositPoints, lapPoints - depositPoints,
                static_cast<int>(std::min<long long>(points, ceiling))};
    }
};
