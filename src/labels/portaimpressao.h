#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <stdexcept>

// Printer ports as the operator chooses them, and the routines that send label text to them.
//
//   "GENERIC…"        a raw CUPS job to the first queue whose name contains the filter
//   "TSPRN"           the current printer, the text drawn as plain pages (Qt's printing)
//   "PRN"             like "TSPRN" in the label job's file output; a file name elsewhere
//   "tcp://host[:p]"  a network label printer taking raw data (port 9100 by default)
//   anything else     a file or device opened for writing; "COMn" and the names of the
//                     [Portas] section of the module's PORT.INI map to devices (LPT1=/dev/usb/lp0)
//
// Texts for "ANSI" outputs are written as Latin-1, the bytes the plant's printers have always
// received for Portuguese and Spanish letters; the UTF-8 outputs write UTF-8.

class ErroImpressao : public std::runtime_error
{
public:
    explicit ErroImpressao(const QString &mensagem);
    QString message() const { return m_mensagem; }

private:
    QString m_mensagem;
};

// One output opened on a port. Every step reports failure by returning false; `erro()` then
// says why (for logs; the operator sees the routine's own message).
class CanalImpressao
{
public:
    virtual ~CanalImpressao() = default;
    virtual bool abrir() = 0;
    virtual bool escrever(const QByteArray &dados) = 0;
    virtual bool fechar() = 0;
    QString erro() const { return m_erro; }

protected:
    QString m_erro;
};

// The current printer's text channel is drawn with the printing system, which lives in the
// screens library; it registers its channel here. Without one, opening the channel fails.
using FabricaCanalTexto = std::function<std::unique_ptr<CanalImpressao>()>;
void registrarCanalTexto(FabricaCanalTexto fabrica);

// The process-wide current printer: empty is the system's default. A RAW job that finds a
// matching queue makes it current for every later text channel of every thread.
QString impressoraAtual();
void definirImpressoraAtual(const QString &nome);

// Limits of a network printer, in milliseconds, from the settings file's "tempos" group: the
// connection (short, so that a dead printer is known at once) and sending one label whole.
struct TemposImpressora
{
    int conexaoMs = 800;
    int envioMs = 5000;
    static TemposImpressora configurados();
};

// Told on the user-interface thread when a printer keeps it waiting longer than a moment (true)
// and when that wait ends (false), so that the screen can say what it waits for.
using AvisoEsperaImpressora = std::function<void(const QString &porta, bool esperando)>;
void registrarAvisoEspera(AvisoEsperaImpressora aviso);

bool portaTcp(const QString &porta);
// The output for a port: the text channel when `texto` is true, else TCP or a file/device.
std::unique_ptr<CanalImpressao> canalParaPorta(const QString &porta, bool texto);

// Sends `texto` as a RAW job (UTF-8 bytes, nothing added). Never reports failure.
void imprimirRaw(const QString &filtro, const QString &texto);

// Sends a text to a port: nothing for a blank text; "GENERIC" as a RAW job; otherwise UTF-8
// followed by CR LF. Throws ErroImpressao("Problemas ao abrir conexão com a porta …") on failure.
void enviarTextoPorta(const QString &texto, const QString &porta);

// The label job's file output: the label file's lines joined without separators go to the
// port once, followed by CR LF ("GENERIC": a RAW job without line end). Each problem is told
// through `aviso` (text, font size 20, alarm). Returns true when there was a problem.
using AvisoEtiqueta = std::function<void(const QString &texto, int tamanhoFonte, bool alarme)>;
bool imprimirArquivoEtiqueta(const QString &arquivo, const QString &porta, const AvisoEtiqueta &aviso);

// The station's line output: opened on the untrimmed port text ("TSPRN" the text channel,
// anything else a file, device or network printer), one CR LF line per label line.
class SaidaLinhasEstacao
{
public:
    explicit SaidaLinhasEstacao(const QString &porta);
    ~SaidaLinhasEstacao();
    SaidaLinhasEstacao(const SaidaLinhasEstacao &) = delete;
    SaidaLinhasEstacao &operator=(const SaidaLinhasEstacao &) = delete;

    void escreverLinha(const QString &linha); // throws ErroImpressao
    void fechar();                            // throws ErroImpressao; later calls do nothing

private:
    QString m_porta;
    std::unique_ptr<CanalImpressao> m_canal;
};

// Printer-choice files of the current directory, kept in the form the ERP's screens write:
// ".\PORT.INI" may begin with the graphics dialog's "[PORTA] <port>" line, which a plain INI
// writer would destroy, so sections are read and written line by line and other lines stay.
QString lerIni(const QString &arquivo, const QString &secao, const QString &chave, const QString &padrao);
void gravarIni(const QString &arquivo, const QString &secao, const QString &chave, const QString &valor);

inline constexpr const char *kArquivoPortaIni = "PORT.INI";
inline constexpr const char *kArquivoPortaImpressoraIni = "PORTIMPRESSORA.INI";

// The graphics port: the first line of ".\PORT.INI" from its eighth character on, trimmed.
// Empty when the file does not exist.
bool portaGraficosDefinida();
QString lerPortaGraficos();
// Replaces ".\PORT.INI" with the single text "[PORTA] " + port (no line end).
void gravarPortaGraficos(const QString &porta);
