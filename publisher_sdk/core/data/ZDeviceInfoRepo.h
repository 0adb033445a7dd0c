#pragma once

#include <string>

namespace publisher_sdk {

/// Facts about the app and the machine it runs on, filled before the splash screen.
struct ZDeviceInfo {
    std::string PackageName;
    std::string GameName;
    std::string Platform;
    std::string AppVersion;
    std::string SdkCoreVersion = "2.2.4";
    std::string DeviceName;
    std::string DeviceId;
    std::string DeviceOs;
    std::string DeviceModel;
    int ScreenWidth = 0;
    int ScreenHeight = 0;
    float ScreenDpi = 0;
    std::string DeviceGpu;
    std::string DeviceCpu;
    std::string Language;
};

class ZDeviceInfoRepo {
public:
    static constexpr const char* DeviceIdKey = "ZDeviceInfoRepo_Device_Id";

    /// Start-up hook before the splash screen. The device id is made once and kept in the
    /// data pool.
    static void Init();
    static ZDeviceInfo Get();

    /// The renderer reports these once it exists.
    static void SetScreen(int width, int height, float dpi);
    static void SetGraphicsDevice(const std::string& gpuName, const std::string& graphicsApi);

    /// The platform's device id or advertising id in lower case; otherwise the SHA-1 (40 hex
    /// digits) of the hardware description with a random per-install salt, so two machines of
    /// one model do not share an id.
    static std::string GetDeviceId();
    static std::string Sha1Hex(const std::string& text);
};

}  // namespace publisher_sdk
