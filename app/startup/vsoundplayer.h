#ifndef VORLYN_VSOUNDPLAYER_H
#define VORLYN_VSOUNDPLAYER_H

#include "vcomponentcommunication.h"
#include "vorlynapp_export.h"

#include <QMap>
#include <QMutex>
#include <QObject>
#include <QString>

namespace vorlyn {

/*
 * Plays the program's sounds: maps a sound id of the component bus to a WAV file of the sounds
 * folder and hands it to the media library's WAV player, with the rules of its family (which
 * sounds take each other's place, how often telephone sounds repeat, which volume applies).
 *
 * Threads: the object lives in the GUI thread, but playVorlynSound runs in the thread of
 * whoever raises the bus signal (direct connection), while the stop slots run in the GUI
 * thread. m_playIdLock guards the four play id members; it is held across the player call so
 * that a family's play id is read, used and replaced as one step.
 */
class VORLYNAPP_EXPORT VSoundPlayer : public QObject
{
    Q_OBJECT
public:
    static VSoundPlayer *instance(QObject *parent = nullptr);
    ~VSoundPlayer() override;

    // The play id of the sound, or -1 when the file is not found.
    int playFile(QString file, uint playId, bool replace, int repeats, int pauseMs, int volume);

public Q_SLOTS:
    void playVorlynSound(VComponentCommunication::VorlynSound sound);
    void stopPlayingVorlynSound(VComponentCommunication::VorlynSound sound);
    void stopPlayingAllVorlynSounds();

private:
    explicit VSoundPlayer(QObject *parent);
    static int voipVolume();

    QMutex m_playIdLock;
    uint m_phonePlayId = 0;
    uint m_offlineTonePlayId = 0;
    uint m_balloonPlayId = 0;
    uint m_dtmfPlayId = 0;
    // Written once in the constructor, read-only afterwards.
    QMap<int, QString> m_soundFiles;
};

} // namespace vorlyn

#endif
