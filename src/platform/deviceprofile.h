#ifndef DEVICEPROFILE_H
#define DEVICEPROFILE_H

#include <QObject>

// The device's sound profile and its ringtone volumes (0 to 100). On the desktop the volumes
// come from the settings ("device/messageRingtoneVolume", "device/voiceRingtoneVolume").
class DeviceProfile : public QObject
{
    Q_OBJECT
public:
    enum Profile { UnknownProfile, SilentProfile, NormalProfile, LoudProfile, VibProfile,
                   OfflineProfile, PowersaveProfile, CustomProfile };
    Q_ENUM(Profile)

    using QObject::QObject;

    int messageRingtoneVolume() const;
    int voiceRingtoneVolume() const;

signals:
    void currentProfileChanged(DeviceProfile::Profile profile);
};

#endif
