/*
 * Checks how a device's identity is created, stored and loaded again by
 * LoadOrCreateDeviceCredentials. The first call for a path writes a new id and secret, and later
 * calls return the same pair. A file that exists but does not hold exactly a well-formed pair
 * raises an error and is not replaced.
 */
#include "platform/services/device_credentials.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <stdexcept>
#include <string>

#include "platform/services/service_test_folder.h"

namespace {

using services::LoadOrCreateDeviceCredentials;

TEST(DeviceCredentials, MadeOnFirstUseOwnerOnlyAndKeptAfter) {
    const ServiceTestFolder folder;
    const std::string path = (folder.path / "Data" / "device.json").string();
    const services::DeviceCredentials made = LoadOrCreateDeviceCredentials(path);
    EXPECT_TRUE(services::IsDeviceId(made.deviceId)) << made.deviceId;
    EXPECT_TRUE(services::IsDeviceSecret(made.secret)) << made.secret;
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The mask drops the file type bits from the mode. What remains must be read and write for the
    // owner and nothing for group or others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    const services::DeviceCredentials again = LoadOrCreateDeviceCredentials(path);
    EXPECT_EQ(again.deviceId, made.deviceId);
    EXPECT_EQ(again.secret, made.secret);

    // A second folder stands for a second device, so the id must not be a constant or derived from
    // the machine.
    const ServiceTestFolder other;
    EXPECT_NE(LoadOrCreateDeviceCredentials((other.path / "device.json").string()).deviceId, made.deviceId);
}

// A new identity would cut the device off its account: damage is an error, and the file stays.
TEST(DeviceCredentials, ADamagedFileIsRefusedAndLeftAsItWas) {
    const std::string id = "6f1c2a9e-1b7d-4c3e-9a2b-0d4e5f607182";
    const std::string secret = "q6Xc4yR2n1mx2gS0a5ScU7yE3sA3lJ0tB5kC2iP6oJY";
    // The last three differ from the good file below in one point: an id in capitals, a secret
    // that is too short, and a field too many.
    const char* const contents[] = {
        "",
        "not json",
        "{\"device_id\":1,\"secret\":2}",
        "{\"device_id\":\"6F1C2A9E-1B7D-4C3E-9A2B-0D4E5F607182\",\"secret\":"
        "\"q6Xc4yR2n1mx2gS0a5ScU7yE3sA3lJ0tB5kC2iP6oJY\"}",
        "{\"device_id\":\"6f1c2a9e-1b7d-4c3e-9a2b-0d4e5f607182\",\"secret\":\"short\"}",
        "{\"device_id\":\"6f1c2a9e-1b7d-4c3e-9a2b-0d4e5f607182\",\"secret\":"
        "\"q6Xc4yR2n1mx2gS0a5ScU7yE3sA3lJ0tB5kC2iP6oJY\","
        "\"extra\":1}",
    };
    for (const char* content : contents) {
        SCOPED_TRACE(content);
        const ServiceTestFolder folder;
        folder.Write("device.json", content);
        EXPECT_THROW(LoadOrCreateDeviceCredentials((folder.path / "device.json").string()),
                     std::runtime_error);
        // Compares the content after the throw, so a loader that repairs or truncates the file
        // before failing is caught.
        EXPECT_EQ(folder.Read("device.json"), content);
    }
    // The same id and secret load when well formed, so the cases above fail for their damage and
    // not for these values.
    const ServiceTestFolder good;
    good.Write("device.json", "{\"device_id\":\"" + id + "\",\"secret\":\"" + secret + "\"}");
    EXPECT_EQ(LoadOrCreateDeviceCredentials((good.path / "device.json").string()).secret, secret);
}

}  // namespace
