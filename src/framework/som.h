#pragma once

#include <QString>

// The station's two sounds. Their files are settings ("sons/erro", "sons/ok") whose defaults
// are the WAV files shipped under share/sounds/.
QString arquivoSomErro();
QString arquivoSomOk();
// The shipped sounds folder: next to the plug-in or the program (../share/sounds), else the
// source tree's.
QString pastaSons();

// Plays the file without waiting for it; a missing file gives the system beep instead. Never
// raises, never blocks, also without an audio device.
void tocarArquivoSom(const QString &arquivo);
// The alarm of the station messages.
void SomErro();
