#pragma once

#include <cstdint>
#include <memory>

namespace engine {

// Where the wall clock comes from. Game code reads it only through Time, so a
// test can pose any date and zone.
class WallClock {
public:
    virtual ~WallClock() = default;
    // Seconds since 1970-01-01 00:00:00 UTC.
    virtual double UtcSeconds() const = 0;
    // Offset of the device's local zone from UTC at the given instant, in seconds.
    virtual int ZoneOffsetSeconds(double utcSeconds) const = 0;
};

// The machine's clock and zone (TZ, /etc/localtime).
class SystemWallClock final : public WallClock {
public:
    double UtcSeconds() const override;
    int ZoneOffsetSeconds(double utcSeconds) const override;
};

// A clock that moves only when told to; tests pose any moment with it.
class ManualWallClock final : public WallClock {
public:
    explicit ManualWallClock(double utcSeconds = 0, int zoneOffsetSeconds = 0)
        : utc_(utcSeconds), zoneOffset_(zoneOffsetSeconds) {}
    double UtcSeconds() const override { return utc_; }
    int ZoneOffsetSeconds(double) const override { return zoneOffset_; }
    void SetUtcSeconds(double utc) { utc_ = utc; }
    void Advance(double seconds) { utc_ += seconds; }
    void SetZoneOffsetSeconds(int offset) { zoneOffset_ = offset; }

private:
    double utc_;
    int zoneOffset_;
};

// A wall clock that starts at another clock's reading and then follows the
// engine's unscaled time, so a simulated run's dates move with its frames.
class SimulatedWallClock final : public WallClock {
public:
    SimulatedWallClock(const WallClock& start, const class Time& time);
    double UtcSeconds() const override;
    int ZoneOffsetSeconds(double utcSeconds) const override;

private:
    double startUtc_;
    double startRealTime_;
    int zoneOffset_;
    const Time& time_;
};

// The three clocks of the engine: scaled game time, unscaled real time and the
// wall clock behind local timestamps. The main loop advances the first two.
class Time {
public:
    static constexpr double kFixedStep = 0.02;

    Time();

    // Seconds of game time since the engine started; stands still at time scale 0.
    double GameTime() const { return gameTime_; }
    // Unscaled seconds since the engine started.
    double RealTime() const { return realTime_; }
    double DeltaTime() const { return deltaTime_; }
    double UnscaledDeltaTime() const { return unscaledDeltaTime_; }
    double TimeScale() const { return timeScale_; }
    void SetTimeScale(double scale);
    std::int64_t FrameCount() const { return frameCount_; }

    const WallClock& Wall() const { return *wall_; }
    void SetWallClock(std::shared_ptr<WallClock> clock);
    // Seconds since 1970 to the device's local wall-clock time, read as if both
    // were in the same zone, rounded to the nearest second.
    std::int64_t LocalTimestamp() const;
    double UtcNow() const { return wall_->UtcSeconds(); }

    // Moves both clocks by one frame of unscaled length dt.
    void AdvanceFrame(double unscaledDt);

private:
    double gameTime_ = 0;
    double realTime_ = 0;
    double deltaTime_ = 0;
    double unscaledDeltaTime_ = 0;
    double timeScale_ = 1;
    std::int64_t frameCount_ = 0;
    std::shared_ptr<WallClock> wall_;
};

}  // namespace engine
