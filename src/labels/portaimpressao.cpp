/*
 * Turns a port text into an output channel and sends labels through it, and keeps the printer
 * choice in INI files. canalParaPorta picks a text, TCP or file channel, and callers then open,
 * write and close it in that order. The result of closing matters as much as that of writing,
 * since a TCP channel delivers its bytes only on closing. "GENERIC" goes around the channels,
 * straight to CUPS through imprimirRaw. The current printer, the text channel factory and the wait
 * notice are shared by the process behind one mutex.
 */
#include "labels/portaimpressao.h"

#include "devices/portaserial.h"
#include "plugin/database.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QMutex>
#include <QMutexLocker>
#include <QTcpSocket>
#include <QThread>
#include <QUrl>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <cups/cups.h>
#include <linux/sockios.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

Q_LOGGING_CATEGORY(lcImpressao, "vordo.labels.printer")

ErroImpressao::ErroImpressao(const QString &mensagem) : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem)
{}

namespace {

constexpr int kPortaTcpPadrao = 9100;
// Waits are made of slices this long, so that a long one can be told while it lasts.
constexpr int kFatiaMs = 100;
// Longer than this is no longer a moment: the screen says what it waits for.
constexpr int kMomentoMs = 300;
const QByteArray kFimLinha = QByteArrayLiteral("\r\n");

// This mutex guards the three values below it. It is not recursive, so it is held only to copy or
// set one of them, never while a registered function runs.
QMutex g_mutexImpressora;
QString g_impressoraAtual;
FabricaCanalTexto g_fabricaTexto;
AvisoEsperaImpressora g_avisoEspera;

// A wait on one printer: once it outlasts a moment, the user-interface thread's screens are
// told (the label job's thread tells nobody), and again when it ends.
class EsperaImpressora
{
public:
    explicit EsperaImpressora(QString porta) : m_porta(std::move(porta)) { m_relogio.start(); }
    ~EsperaImpressora()
    {
        if (m_avisada)
            avisar(false);
    }
    EsperaImpressora(const EsperaImpressora &) = delete;
    EsperaImpressora &operator=(const EsperaImpressora &) = delete;

    void passo()
    {
        // The notice is given once per wait. While avisar() returns false, as it does off the
        // user-interface thread, the flag stays false, so the destructor does not announce the end
        // of a wait nobody was told about.
        if (!m_avisada && m_relogio.elapsed() >= kMomentoMs)
            m_avisada = avisar(true);
    }

private:
    bool avisar(bool esperando) const
    {
        const QCoreApplication *app = QCoreApplication::instance();
        if (!app || QThread::currentThread() != app->thread())
            return false;
        // The function is copied under the lock and called after its release, so that it may
        // itself call impressoraAtual() or registrarAvisoEspera() without a deadlock.
        AvisoEsperaImpressora aviso;
        {
            QMutexLocker trava(&g_mutexImpressora);
            aviso = g_avisoEspera;
        }
        if (aviso)
            aviso(m_porta, esperando);
        return bool(aviso);
    }

    QString m_porta;
    QElapsedTimer m_relogio;
    bool m_avisada = false;
};

class CanalArquivo : public CanalImpressao
{
public:
    explicit CanalArquivo(const QString &caminho) : m_arquivo(caminho) {}
    bool abrir() override
    {
        // Unbuffered, so that a device's refusal shows up in the write that caused it and not at
        // some later flush. Truncate means that a plain file holds only the last output.
        if (m_arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
            return true;
        m_erro = m_arquivo.errorString();
        return false;
    }
    bool escrever(const QByteArray &dados) override
    {
        if (m_arquivo.write(dados) == dados.size())
            return true;
        m_erro = m_arquivo.errorString();
        return false;
    }
    bool fechar() override
    {
        if (!m_arquivo.isOpen())
            return true;
        // close() returns no result, so the flush before it is what decides whether closing went
        // well. A channel that is not open counts as closed without error.
        const bool ok = m_arquivo.flush();
        if (!ok)
            m_erro = m_arquivo.errorString();
        m_arquivo.close();
        return ok;
    }

private:
    QFile m_arquivo;
};

class CanalTcp : public CanalImpressao
{
public:
    // The limits are read when the channel is built: a changed setting takes effect with the next
    // channel, not with one already open.
    CanalTcp(QString nome, QString host, quint16 porta)
        : m_nome(std::move(nome)), m_host(std::move(host)), m_porta(porta), m_tempos(TemposImpressora::configurados())
    {}
    // One wait for the connection (Qt gives up a connection whose wait runs out), kept short.
    bool abrir() override
    {
        m_socket = std::make_unique<QTcpSocket>();
        m_socket->connectToHost(m_host, m_porta);
        if (m_socket->waitForConnected(m_tempos.conexaoMs))
            return true;
        m_erro = m_socket->errorString();
        m_socket->abort();
        return false;
    }
    bool escrever(const QByteArray &dados) override
    {
        // write() puts the bytes in the socket's own buffer, so true here means queued, not
        // printed. They are pushed out in fechar(), which therefore has to be called for a label
        // to be delivered.
        if (!m_socket || m_socket->state() != QAbstractSocket::ConnectedState ||
            m_socket->write(dados) != dados.size()) {
            m_erro = m_socket ? m_socket->errorString() : QStringLiteral("not connected");
            return false;
        }
        return true;
    }
    // The label is sent whole within the sending limit, however slowly the printer reads.
    bool fechar() override
    {
        if (!m_socket)
            return true;
        EsperaImpressora espera(m_nome);
        // One deadline covers both stages, pushing the bytes out and waiting for the printer to
        // take them. With the default 5000 ms, a label that needs 3000 ms to leave the buffer has
        // 2000 ms left for the printer to close its side.
        const QDeadlineTimer prazo(m_tempos.envioMs);
        bool ok = true;
        while (ok && m_socket->bytesToWrite() > 0) {
            // Each turn waits for one slice of at most 100 ms and then calls passo(), so the
            // notice can appear while a slow printer is still reading.
            ok = !prazo.hasExpired() && aguardar(prazo, [this](int ms) { return m_socket->waitForBytesWritten(ms); });
            espera.passo();
        }
        // An expired deadline gets its own text, because the socket's last error may then be no
        // more than the timeout of a single slice.
        if (!ok)
            m_erro = prazo.hasExpired() ? QStringLiteral("label not taken within %1 ms").arg(m_tempos.envioMs)
                                        : m_socket->errorString();
        else
            ok = entregue(prazo, espera);
        // The printer has closed its side already; whatever is left of the connection goes.
        m_socket->abort();
        // Without a socket, a second fechar() returns true at once and a later escrever() fails as
        // "not connected".
        m_socket.reset();
        return ok;
    }

private:
    // Raw printing has no acknowledgement of its own, and bytes handed to the system are not
    // bytes the printer read: a printer that closed its connection (it takes one label and goes
    // away, it refuses jobs by closing them) answers them with a reset nobody would see. So the
    // end of the label is told to the printer, and the label counts as taken once the printer has
    // read up to that end and closed its side, with every byte acknowledged. A reset, or no
    // close within the sending limit, is a label that did not print.
    bool entregue(const QDeadlineTimer &prazo, EsperaImpressora &espera)
    {
        // Qt gives -1 once it has dropped the connection, which can happen in the waits of
        // fechar() when the printer closes early.
        const int fd = int(m_socket->socketDescriptor());
        if (fd < 0) {
            m_erro = QStringLiteral("connection closed by the printer");
            return false;
        }
        // Only the sending half is closed. The receiving half has to stay open, since the
        // printer's own close is read through it.
        if (::shutdown(fd, SHUT_WR) != 0) {
            m_erro = QString::fromLocal8Bit(std::strerror(errno));
            return false;
        }
        bool fimDoOutroLado = false;
        for (;;) {
            int erro = 0;
            socklen_t tamanho = sizeof erro;
            // A reset that arrives between two calls is kept by the system as the socket's pending
            // error. It is looked at on every turn, before an end of stream or an empty queue can
            // be taken for success.
            if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &erro, &tamanho) != 0 || erro != 0) {
                m_erro = QString::fromLocal8Bit(std::strerror(erro ? erro : errno));
                return false;
            }
            if (!fimDoOutroLado) {
                // What the printer sends back (its status) is read and dropped.
                char resposta[512];
                const ssize_t n = ::recv(fd, resposta, sizeof resposta, MSG_DONTWAIT);
                if (n > 0)
                    continue;
                // A result of 0 is the printer's orderly close. EAGAIN, EWOULDBLOCK and EINTR only
                // mean that there is nothing to read yet, so the loop goes on; other errors end
                // the wait as a failure.
                if (n == 0) {
                    fimDoOutroLado = true;
                } else if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
                    m_erro = QString::fromLocal8Bit(std::strerror(errno));
                    return false;
                }
            }
            // A close that came before the label arrived is followed by a reset, not by the
            // acknowledgement of every byte.
            int pendentes = 0;
            // SIOCOUTQ gives the bytes the other side has not acknowledged yet. Both conditions
            // are needed: the close alone could have come before the label, and the
            // acknowledgement alone only shows that the printer's system received it.
            if (fimDoOutroLado && ::ioctl(fd, SIOCOUTQ, &pendentes) == 0 && pendentes == 0)
                return true;
            if (prazo.hasExpired()) {
                m_erro =
                    fimDoOutroLado
                        ? QStringLiteral("label not acknowledged within %1 ms").arg(m_tempos.envioMs)
                        : QStringLiteral("printer did not close after the label within %1 ms").arg(m_tempos.envioMs);
                return false;
            }
            // After the close, POLLIN would be ready on every call and the loop would spin, so no
            // event is asked for and the poll is a pause of at most 5 ms between looks at the
            // queue. Before the close it waits up to 100 ms for data. The lower bound of 1 keeps a
            // deadline with no time left (0) from making the poll return without waiting.
            pollfd vigia{fd, short(fimDoOutroLado ? 0 : POLLIN), 0};
            ::poll(&vigia, 1, int(std::clamp<qint64>(prazo.remainingTime(), 1, fimDoOutroLado ? 5 : kFatiaMs)));
            espera.passo();
        }
    }

    // One slice of a wait: false only when the socket failed (a slice that ran out is no failure).
    template <typename Espera> bool aguardar(const QDeadlineTimer &prazo, Espera esperar)
    {
        // With 40 ms left the slice is 40 ms, with 3000 ms left it is 100 ms. The lower bound
        // matters because Qt takes a negative wait as one without limit.
        const int fatia = int(std::clamp<qint64>(prazo.remainingTime(), 1, kFatiaMs));
        return esperar(fatia) || m_socket->error() == QAbstractSocket::SocketTimeoutError;
    }

    QString m_nome;
    QString m_host;
    quint16 m_porta;
    TemposImpressora m_tempos;
    std::unique_ptr<QTcpSocket> m_socket;
};

// Stands for a port that cannot be served, so that callers meet the problem as an ordinary failed
// abrir() with a reason in erro(). Closing succeeds because nothing was opened.
class CanalIndisponivel : public CanalImpressao
{
public:
    explicit CanalIndisponivel(const QString &motivo) { m_erro = motivo; }
    bool abrir() override { return false; }
    bool escrever(const QByteArray &) override { return false; }
    bool fechar() override { return true; }
};

// A device name of the module's port map ("COM2", or a name of its [Portas] section), else the
// port text itself as a path.
QString caminhoDaPorta(const QString &porta)
{
    const QString mapeado = MapaPortasSerial::doModulo().dispositivo(porta);
    // When the map gives back just the trimmed name, the text is used as it was typed, outer
    // spaces included.
    return mapeado == porta.trimmed() ? porta : mapeado;
}

QStringList lerLinhas(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString texto = QString::fromUtf8(f.readAll());
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList linhas = texto.split(u'\n');
    // A text that ends in a line break splits into one empty element too many. Dropping it keeps a
    // file from growing by a blank line each time gravarIni rewrites it. An empty file gives an
    // empty list, as does one that cannot be opened.
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    return linhas;
}

bool gravarLinhas(const QString &arquivo, const QStringList &linhas)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QByteArray dados;
    // Every line gets CR LF, so a file that came with bare line feeds is converted by its first
    // rewrite.
    for (const QString &linha : linhas)
        dados += linha.toUtf8() + kFimLinha;
    return f.write(dados) == dados.size();
}

QString nomeSecao(const QString &linha)
{
    const QString t = linha.trimmed();
    if (!t.startsWith(u'['))
        return {};
    const qsizetype fim = t.indexOf(u']');
    // Text after the bracket is ignored: in "[PORTA] COM2" the bracket is at 6, and mid(1, 5)
    // gives "PORTA". The graphics dialog's line thus acts as a section header. A line without a
    // closing bracket gives an empty name, which callers read as "not a section".
    return fim < 0 ? QString() : t.mid(1, fim - 1).trimmed();
}

} // namespace

void registrarCanalTexto(FabricaCanalTexto fabrica)
{
    QMutexLocker trava(&g_mutexImpressora);
    g_fabricaTexto = std::move(fabrica);
}

QString impressoraAtual()
{
    QMutexLocker trava(&g_mutexImpressora);
    return g_impressoraAtual;
}

void definirImpressoraAtual(const QString &nome)
{
    QMutexLocker trava(&g_mutexImpressora);
    g_impressoraAtual = nome;
}

TemposImpressora TemposImpressora::configurados()
{
    // A default-built object supplies the fallback values, so the defaults are stated only in the
    // header.
    const TemposImpressora padrao;
    TemposImpressora t;
    t.conexaoMs = tempoConfigurado(QStringLiteral("impressora_conexao"), padrao.conexaoMs);
    t.envioMs = tempoConfigurado(QStringLiteral("impressora_envio"), padrao.envioMs);
    return t;
}

void registrarAvisoEspera(AvisoEsperaImpressora aviso)
{
    QMutexLocker trava(&g_mutexImpressora);
    g_avisoEspera = std::move(aviso);
}

bool portaTcp(const QString &porta)
{
    return porta.trimmed().startsWith(QLatin1String("tcp://"), Qt::CaseInsensitive);
}

std::unique_ptr<CanalImpressao> canalParaPorta(const QString &porta, bool texto)
{
    if (texto) {
        FabricaCanalTexto fabrica;
        {
            QMutexLocker trava(&g_mutexImpressora);
            // Copied out of the lock, because a factory that asks for impressoraAtual() would
            // otherwise wait for a mutex its own thread holds.
            fabrica = g_fabricaTexto;
        }
        if (fabrica)
            return fabrica();
        return std::make_unique<CanalIndisponivel>(QStringLiteral("no text printer channel"));
    }
    if (portaTcp(porta)) {
        const QUrl url(porta.trimmed());
        if (!url.isValid() || url.host().isEmpty())
            return std::make_unique<CanalIndisponivel>(QStringLiteral("invalid address ") + porta);
        return std::make_unique<CanalTcp>(porta, url.host(), quint16(url.port(kPortaTcpPadrao)));
    }
    return std::make_unique<CanalArquivo>(caminhoDaPorta(porta));
}

void imprimirRaw(const QString &filtro, const QString &texto)
{
    cups_dest_t *destinos = nullptr;
    const int quantidade = cupsGetDests2(CUPS_HTTP_DEFAULT, &destinos);
    const QString procurado = filtro.toUpper();
    cups_dest_t *destino = nullptr;
    for (int i = 0; i < quantidade; ++i) {
        // Part of a name is enough and case does not matter: the filter "Generic" finds
        // "Zebra_GENERIC_2". The first match in CUPS's order wins and becomes the current printer.
        if (QString::fromUtf8(destinos[i].name).toUpper().contains(procurado)) {
            destino = &destinos[i];
            definirImpressoraAtual(QString::fromUtf8(destino->name));
            break;
        }
    }
    if (!destino) {
        const QString atual = impressoraAtual();
        // With no match, the current printer is looked up, or the system's default if none was
        // set. A current printer that CUPS no longer lists gives null, and the job is dropped with
        // only a log line.
        destino = atual.isEmpty() ? cupsGetDest(nullptr, nullptr, quantidade, destinos)
                                  : cupsGetDest(atual.toUtf8().constData(), nullptr, quantidade, destinos);
    }
    if (!destino) {
        qCInfo(lcImpressao) << "RAW job: no printer";
        cupsFreeDests(quantidade, destinos);
        return;
    }
    cups_dinfo_t *info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, destino);
    int trabalho = 0;
    const char *nomeDocumento = "Spooler Document Name";
    if (info &&
        cupsCreateDestJob(CUPS_HTTP_DEFAULT, destino, info, &trabalho, nomeDocumento, 0, nullptr) == IPP_STATUS_OK) {
        const QByteArray dados = texto.toUtf8();
        bool ok = cupsStartDestDocument(CUPS_HTTP_DEFAULT, destino, info, trabalho, nomeDocumento, CUPS_FORMAT_RAW, 0,
                                        nullptr, 1) == HTTP_STATUS_CONTINUE;
        ok = ok &&
             cupsWriteRequestData(CUPS_HTTP_DEFAULT, dados.constData(), size_t(dados.size())) == HTTP_STATUS_CONTINUE;
        // Called even when the start or the write failed, since the job already exists by then.
        // Success needs the earlier steps and this one.
        const ipp_status_t fim = cupsFinishDestDocument(CUPS_HTTP_DEFAULT, destino, info);
        if (!ok || fim != IPP_STATUS_OK)
            qCInfo(lcImpressao) << "RAW job failed:" << cupsLastErrorString();
    } else {
        qCInfo(lcImpressao) << "RAW job not created:" << cupsLastErrorString();
    }
    if (info)
        cupsFreeDestInfo(info);
    // `destino` points into this list, so the list is freed only after the last use of the
    // printer.
    cupsFreeDests(quantidade, destinos);
}

void enviarTextoPorta(const QString &texto, const QString &porta)
{
    if (texto.trimmed().isEmpty())
        return;
    // Built before the try because the handler at the end uses the same text: the operator sees
    // one message for every failure, and the detail goes to the log.
    const QString falha =
        QStringLiteral("Problemas ao abrir conexão com a porta ") + porta + QStringLiteral(" da impressora !");
    try {
        if (porta.toUpper() == QLatin1String("GENERIC")) {
            imprimirRaw(QStringLiteral("Generic"), texto);
            return;
        }
        auto canal = canalParaPorta(porta, porta == QLatin1String("TSPRN"));
        if (!canal->abrir()) {
            qCInfo(lcImpressao) << "open" << porta << canal->erro();
            throw ErroImpressao(falha);
        }
        const bool escrito = canal->escrever(texto.toUtf8() + kFimLinha);
        const bool fechado = canal->fechar();
        if (!escrito || !fechado) {
            qCInfo(lcImpressao) << "write" << porta << canal->erro();
            throw ErroImpressao(falha);
        }
    } catch (const ErroImpressao &) {
        // Passed on unchanged, as its text is already the operator's. Other exceptions are
        // replaced by the same message below, so callers have a single type to catch.
        throw;
    } catch (const std::exception &) {
        throw ErroImpressao(falha);
    }
}

bool imprimirArquivoEtiqueta(const QString &arquivo, const QString &porta, const AvisoEtiqueta &aviso)
{
    bool problema = false;
    auto avisar = [&](const QString &texto) {
        problema = true;
        if (aviso)
            aviso(texto, 20, true);
    };
    if (!QFile::exists(arquivo))
        return true;

    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        avisar(QStringLiteral("Problemas ao acessar o arquivo de impressão \"") + arquivo + QStringLiteral("\"!"));
        return problema;
    }
    QString texto;
    while (!f.atEnd()) {
        QByteArray linha = f.readLine();
        // A blank line still carries its line break, so an empty result is no ordinary line; the
        // error state tells whether reading failed.
        if (linha.isEmpty() && f.error() != QFileDevice::NoError) {
            avisar(QStringLiteral("Problemas ao ler o arquivo de impressão \"") + arquivo + QStringLiteral("\"!"));
            return problema;
        }
        // Takes off the line end in either form, so the lines "^XA" and "^XZ" become "^XA^XZ".
        // Reading and writing both use Latin-1, which keeps each byte unchanged on the way to a
        // channel.
        while (linha.endsWith('\n') || linha.endsWith('\r'))
            linha.chop(1);
        texto += QString::fromLatin1(linha);
    }
    f.close();
    // A file with nothing but line breaks is no problem: the port is not even opened, and the
    // result is false.
    if (texto.isEmpty())
        return problema;

    try {
        if (porta.toUpper() == QLatin1String("GENERIC")) {
            imprimirRaw(porta, texto);
            return problema;
        }
        const bool canalTexto = porta == QLatin1String("TSPRN") || porta == QLatin1String("PRN");
        auto canal = canalParaPorta(porta, canalTexto);
        if (!canal->abrir()) {
            qCInfo(lcImpressao) << "open" << porta << canal->erro();
            avisar(QStringLiteral("Problemas ao abrir a porta ") + porta + QStringLiteral(" da impressora !"));
            return problema;
        }
        if (!canal->escrever(texto.toLatin1() + kFimLinha))
            avisar(QStringLiteral("Problemas ao enviar dados para a impressora !"));
        // Done after a failed write too, so that the port is released. The operator can then get
        // two notices for one label.
        if (!canal->fechar())
            avisar(QStringLiteral("Problemas ao fechar a conexão com a impressora !"));
    } catch (const std::exception &) {
        avisar(QStringLiteral("Problemas ao abrir conexão com a porta ") + porta + QStringLiteral(" da impressora !"));
    }
    return problema;
}

SaidaLinhasEstacao::SaidaLinhasEstacao(const QString &porta)
    : m_porta(porta), m_canal(canalParaPorta(porta, porta == QLatin1String("TSPRN")))
{
    if (!m_canal->abrir()) {
        qCInfo(lcImpressao) << "open" << porta << m_canal->erro();
        // A constructor that throws leaves no object, so the destructor does not run; `m_canal` is
        // released as a finished member.
        throw ErroImpressao(QStringLiteral("Problemas ao abrir a porta ") + porta + QStringLiteral(" da impressora !"));
    }
}

SaidaLinhasEstacao::~SaidaLinhasEstacao()
{
    // Last resort for an output that was not closed explicitly. Its result is dropped because a
    // destructor must not throw, so callers that need to know whether the labels went out call
    // fechar() themselves.
    if (m_canal)
        m_canal->fechar();
}

void SaidaLinhasEstacao::escreverLinha(const QString &linha)
{
    // After fechar() there is no channel, and a further line is an error, not a silent loss.
    if (!m_canal || !m_canal->escrever(linha.toLatin1() + kFimLinha))
        throw ErroImpressao(QStringLiteral("Problemas ao enviar dados para a impressora !"));
}

void SaidaLinhasEstacao::fechar()
{
    if (!m_canal)
        return;
    const bool ok = m_canal->fechar();
    // The channel is let go before the exception, so neither a second call nor the destructor
    // tries to close it again.
    m_canal.reset();
    if (!ok)
        throw ErroImpressao(QStringLiteral("Problemas ao fechar a conexão com a impressora !"));
}

QString lerIni(const QString &arquivo, const QString &secao, const QString &chave, const QString &padrao)
{
    bool naSecao = false;
    for (const QString &linha : lerLinhas(arquivo)) {
        const QString nome = nomeSecao(linha);
        if (!nome.isEmpty()) {
            // Each header sets the flag anew, so the search goes on in a later section of the same
            // name. The first matching key wins.
            naSecao = nome.compare(secao, Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype igual = linha.indexOf(u'=');
        // A line that starts with "=" has no key and is passed over. Only the first "=" separates,
        // so "A=B=C" gives "B=C" for the key A.
        if (naSecao && igual > 0 && linha.left(igual).trimmed().compare(chave, Qt::CaseInsensitive) == 0)
            return linha.mid(igual + 1).trimmed();
    }
    return padrao;
}

void gravarIni(const QString &arquivo, const QString &secao, const QString &chave, const QString &valor)
{
    QStringList linhas = lerLinhas(arquivo);
    const QString nova = chave + u'=' + valor;
    qsizetype inicio = -1;
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        if (nomeSecao(linhas[i]).compare(secao, Qt::CaseInsensitive) == 0) {
            inicio = i;
            break;
        }
    }
    if (inicio < 0) {
        linhas << u'[' + secao + u']' << nova;
    } else {
        qsizetype fim = inicio + 1;
        bool trocada = false;
        // Stops at the next header or the end of the file, which is also where a new key belongs.
        // For "[A]", "X=1", "[B]", writing Y to A stops at index 2 and inserts there, before
        // "[B]".
        for (; fim < linhas.size() && nomeSecao(linhas[fim]).isEmpty(); ++fim) {
            const qsizetype igual = linhas[fim].indexOf(u'=');
            if (igual > 0 && linhas[fim].left(igual).trimmed().compare(chave, Qt::CaseInsensitive) == 0) {
                linhas[fim] = nova;
                trocada = true;
                break;
            }
        }
        if (!trocada)
            linhas.insert(fim, nova);
    }
    // A failed write is only logged, and the caller is not told. gravarPortaGraficos, by contrast,
    // throws.
    if (!gravarLinhas(arquivo, linhas))
        qCWarning(lcImpressao) << "cannot write" << arquivo;
}

bool portaGraficosDefinida()
{
    return QFile::exists(QString::fromLatin1(kArquivoPortaIni));
}

QString lerPortaGraficos()
{
    const QStringList linhas = lerLinhas(QString::fromLatin1(kArquivoPortaIni));
    // "[PORTA]" is seven characters long: from "[PORTA] COM2" the cut leaves " COM2", trimmed to
    // "COM2". The prefix is not checked, so whatever line stands first is cut the same way.
    return linhas.isEmpty() ? QString() : linhas.first().mid(7).trimmed();
}

void gravarPortaGraficos(const QString &porta)
{
    const QString arquivo = QString::fromLatin1(kArquivoPortaIni);
    // The whole file is replaced, so sections that gravarIni had stored in it are gone afterwards.
    QFile::remove(arquivo);
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly) || f.write((QStringLiteral("[PORTA] ") + porta).toUtf8()) < 0)
        throw ErroImpressao(QStringLiteral("Problemas ao gravar ") + arquivo);
}
