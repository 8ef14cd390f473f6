/*
 * Plays one operator at one station: starts the device simulators and the host, types commands
 * into the host's standard input and turns the tab-separated lines it prints into the current
 * window and a list of confirmations. trabalhar runs it on one thread: iniciar, abrirOrdem,
 * cicloDeTrabalho, and encerrar whatever happened before. The steps wait through esperar, which
 * reads the reports and also passes on queued faults, so m_janela and m_relato change while a step
 * waits. Other threads reach the station's work through injetar, whose queue is guarded by
 * m_falhasMutex.
 */
#include "estacao.h"

#include <QDateTime>

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QThread>

#include <algorithm>
#include <cstdio>

namespace turno {

namespace {

// Window names as the host reports them. caixaAberta takes a window with another name for a box to
// be answered, so a renamed form would be clicked away as a message.
const QString kLista = QStringLiteral("F_PesagemDesossa");
const QString kEstacao = QStringLiteral("F_PesagemDesossaDetalhe");
// The answers a box takes, in the order tried: the module's message, a box's OK, a question's Yes.
const QString kResposta = QStringLiteral("click btnOkMsg|OK|&OK|Sim|&Sim|Yes|&Yes");
// Puts the Yes answers first, for the question that estornar wants confirmed.
const QString kSim = QStringLiteral("click Sim|&Sim|Yes|&Yes|btnOkMsg|OK");

// The values are the suffixes of the radio buttons that garantirModo clicks: LeitorEBalanca gives
// "cxRadioGroup1_3".
enum Modo { Balanca = 0, Manual = 1, LeitorEBalanca = 3 };

// Replaces the file's content; a short write counts as a failure, like a file that can't be
// opened.
bool escreverArquivo(const QString &caminho, const QByteArray &dados)
{
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(dados) == dados.size();
}

// Waits until the file `caminho` exists and, with `prefixo`, holds a line starting with it;
// returns the rest of that line (or "1" when only the file was awaited).
QString esperarArquivo(const QString &caminho, const QString &prefixo, int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        // Opened anew in each pass, so a file that appears later, or lines added to a log
        // meanwhile, are seen within about 50 ms.
        QFile f(caminho);
        if (prefixo.isEmpty() && f.exists())
            return QStringLiteral("1");
        if (!prefixo.isEmpty() && f.open(QIODevice::ReadOnly)) {
            for (const QByteArray &linha : f.readAll().split('\n')) {
                // With the prefix "tcp:" a line "tcp:40123" returns "40123".
                if (linha.startsWith(prefixo.toLatin1()))
                    return QString::fromLatin1(linha.mid(prefixo.size())).trimmed();
            }
        }
        QThread::msleep(50);
    }
    // An empty result means the time ran out; iniciar tests for it with isEmpty().
    return {};
}

} // namespace

// The seed is spread by the station's number, so stations draw differently while a new run with
// the same seed draws the same numbers again: seed 1 gives station 2 the value 7921. The pallet
// becomes a deque because boxes leave at the front and refused ones return at the back.
Estacao::Estacao(const Configuracao &c, int indice, QStringList pallet, QStringList recusadas)
    : m_c(c), m_indice(indice), m_pallet(pallet.begin(), pallet.end()), m_recusadas(std::move(recusadas)),
      m_sorte(c.semente * 7919u + unsigned(indice))
{
    m_relato.indice = indice;
    m_pasta = QDir(c.pasta).filePath(QStringLiteral("estacao-%1").arg(indice));
}

Estacao::~Estacao() = default;

// Just queues the fault. The QProcess objects belong to the station's thread, so the writing is
// left to aplicarFalhas there.
void Estacao::injetar(const QString &dispositivo, const QString &comando)
{
    std::lock_guard trava(m_falhasMutex);
    m_falhas.emplace_back(dispositivo, comando);
}

void Estacao::aplicarFalhas()
{
    std::vector<std::pair<QString, QString>> falhas;
    {
        // The queue is swapped out under the lock and sent after it is released, so a slow pipe,
        // up to 2 s per fault, doesn't hold up injetar.
        std::lock_guard trava(m_falhasMutex);
        falhas.swap(m_falhas);
    }
    for (const auto &[dispositivo, comando] : falhas) {
        // A name other than "impressora" means the scale. A fault for a simulator that isn't
        // running is dropped.
        QProcess *p = dispositivo == u"impressora" ? m_impressora.get() : m_balanca.get();
        if (p && p->state() == QProcess::Running) {
            p->write((comando + u'\n').toLocal8Bit());
            p->waitForBytesWritten(2000);
        }
    }
}

// The first entry of `args` is the program's name in the folder of binaries, the rest its
// arguments. True means that the process started; whether it is ready is for iniciar to find out.
bool Estacao::iniciarDispositivo(QProcess &p, const QStringList &args, const QString &log)
{
    // What a simulator says goes to its log, read back for its port.
    p.setProcessChannelMode(QProcess::MergedChannels);
    // QProcess truncates this file at the start, so the port of an earlier run in the same folder
    // isn't read by mistake.
    p.setStandardOutputFile(QDir(m_pasta).filePath(log));
    p.start(m_c.binarios + QStringLiteral("/") + args.front(), args.mid(1));
    return p.waitForStarted(10000);
}

// Simulators come first, then the two INI files, then the host, because the files hold the device
// paths and the printer port that exist once the simulators are up. On failure m_relato.falha says
// why, and encerrar stops what was already started.
bool Estacao::iniciar()
{
    QDir().mkpath(m_pasta + QStringLiteral("/tmp/BROMWELL"));
    QDir().mkpath(m_pasta + QStringLiteral("/tmp/runtime"));
    QFile::setPermissions(m_pasta + QStringLiteral("/tmp/runtime"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString balanca = m_pasta + QStringLiteral("/balanca");
    const QString leitor = m_pasta + QStringLiteral("/leitor");
    m_relato.etiquetasArquivo = m_pasta + QStringLiteral("/etiquetas.zpl");
    // Labels of an earlier run in the same work folder must not be counted with this run's.
    QFile::remove(m_relato.etiquetasArquivo);

    // A scale that weighs a box about every two seconds, the demo terminal's TOLEDO frames.
    m_balanca = std::make_unique<QProcess>();
    m_leitor = std::make_unique<QProcess>();
    m_impressora = std::make_unique<QProcess>();
    if (!iniciarDispositivo(*m_balanca,
                            {QStringLiteral("vordo_devsim"), QStringLiteral("--link"), balanca,
                             QStringLiteral("--format"), QStringLiteral("toledo"), QStringLiteral("--decimals"),
                             QStringLiteral("3"), QStringLiteral("--cycle"), QStringLiteral("0.4,0.3,1.0,0.3")},
                            QStringLiteral("balanca.log")) ||
        !iniciarDispositivo(*m_leitor,
                            {QStringLiteral("vordo_devsim"), QStringLiteral("--reader"), QStringLiteral("--link"),
                             leitor, QStringLiteral("--start"), QString(), QStringLiteral("--stop"),
                             QStringLiteral("\\r"), QStringLiteral("--label-interval"), QStringLiteral("86400000")},
                            QStringLiteral("leitor.log")) ||
        !iniciarDispositivo(*m_impressora,
                            {QStringLiteral("vordo_impressorasim"), QStringLiteral("--port"), QStringLiteral("0"),
                             QStringLiteral("--out"), m_relato.etiquetasArquivo},
                            QStringLiteral("impressora.log"))) {
        m_relato.falha = QStringLiteral("a device simulator did not start");
        return false;
    }
    // The printer simulator was given port 0, which leaves the choice of a free port to the
    // system; its log tells which one it got.
    const QString porta = esperarArquivo(m_pasta + QStringLiteral("/impressora.log"), QStringLiteral("tcp:"), 10000);
    if (esperarArquivo(balanca, {}, 10000).isEmpty() || esperarArquivo(leitor, {}, 10000).isEmpty() ||
        porta.isEmpty()) {
        m_relato.falha = QStringLiteral("a device simulator did not come up");
        return false;
    }
    // COM1 is the scale and COM2 the reader. The folder lies under the TMPDIR set for the host
    // below, so stations don't share the file.
    escreverArquivo(m_pasta + QStringLiteral("/tmp/BROMWELL/PORT.INI"),
                    QStringLiteral("[Portas]\nCOM1=%1\nCOM2=%2\n").arg(balanca, leitor).toLocal8Bit());
    escreverArquivo(
        m_pasta + QStringLiteral("/PORTIMPRESSORA.INI"),
        QStringLiteral("[F_PesagemDesossaDetalhe]\r\nPORTIMPRESSORA=tcp://127.0.0.1:%1\r\n").arg(porta).toLocal8Bit());

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The shift's own password is no business of the stations.
    env.remove(QStringLiteral("VORDO_TURNO_ADMIN_PASSWORD"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Temporary and runtime folders of its own keep this station's host apart from the others on
    // the same machine.
    env.insert(QStringLiteral("TMPDIR"), m_pasta + QStringLiteral("/tmp"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_pasta + QStringLiteral("/tmp/runtime"));
    env.insert(QStringLiteral("ClientName"), m_c.terminal);
    env.insert(QStringLiteral("VORDO_DB_SERVER"), m_c.servidor);
    env.insert(QStringLiteral("VORDO_DB_USER"), m_c.usuario);
    env.insert(QStringLiteral("VORDO_DB_PASSWORD"), m_c.senha);
    m_host = std::make_unique<QProcess>();
    m_host->setProcessEnvironment(env);
    m_host->setWorkingDirectory(m_pasta);
    // Standard error goes to a file, so standard output carries the reports alone.
    m_host->setStandardErrorFile(m_pasta + QStringLiteral("/host.log"));
    m_host->start(m_c.host, {QStringLiteral("--operator")});
    if (!m_host->waitForStarted(10000)) {
        m_relato.falha = QStringLiteral("the host did not start");
        return false;
    }
    return true;
}

// Also runs after a failed iniciar, when the host or a simulator may not exist yet, hence the null
// tests. The host goes first, so the devices don't vanish while it still works.
void Estacao::encerrar()
{
    if (m_host && m_host->state() == QProcess::Running) {
        // Reports still on their way are read before the host goes.
        lerRelatos(500);
        m_host->write("quit\n");
        if (!m_host->waitForFinished(15000))
            m_host->kill();
        m_host->waitForFinished(5000);
        // Takes in what was printed while the host was closing, including a last line without a
        // line feed, so that late confirmations reach the report.
        m_buffer += m_host->readAllStandardOutput();
        for (const QByteArray &linha : m_buffer.split('\n'))
            tratarLinha(QString::fromUtf8(linha));
        m_buffer.clear();
    }
    for (QProcess *p : {m_balanca.get(), m_leitor.get(), m_impressora.get()}) {
        if (p && p->state() == QProcess::Running) {
            p->terminate();
            if (!p->waitForFinished(5000))
                p->kill();
        }
    }
}

// The clock starts before the simulators and the host do, so start-up counts as part of the shift:
// with 60 s asked and 5 s of start-up, 55 s are left for weighing.
void Estacao::trabalhar()
{
    m_relogio.start();
    if (iniciar() && abrirOrdem())
        cicloDeTrabalho();
    encerrar();
}

void Estacao::tratarLinha(const QString &linha)
{
    if (m_c.rastro && !linha.isEmpty())
        std::fprintf(stderr, "[%d %6.1f] < %s\n", m_indice, m_relogio.elapsed() / 1000.0, qPrintable(linha));
    // split gives at least one field even for an empty line, so front() is valid. Lines with
    // another first word or too few fields are ignored.
    const QStringList c = linha.split(u'\t');
    if (c.front() == u"window" && c.size() >= 4) {
        m_janela = {c[1], c[2], c[3], true};
    } else if (c.front() == u"confirmed" && c.size() >= 6) {
        // The field order differs from the struct's: "confirmed", prontoMs, commitMs, id, number,
        // label. With tabs between them, confirmed 12.5 20 7 3 90000007 becomes id 7, number 3,
        // label 90000007, 12.5 ms and 20 ms.
        m_relato.confirmacoes.push_back({c[3].toDouble(), c[4].toInt(), c[5], c[1].toDouble(), c[2].toDouble(),
                                         QDateTime::currentMSecsSinceEpoch()});
    } else if (c.front() == u"done" && c.size() >= 2) {
        m_comandosFeitos = c[1].toInt();
    }
}

void Estacao::lerRelatos(int ms)
{
    // Waits just when no whole line is buffered. A line cut in two stays in m_buffer until its end
    // arrives: from "done 4", a line feed and "wind", the first is handled and "wind" remains.
    if (!m_buffer.contains('\n'))
        m_host->waitForReadyRead(ms);
    m_buffer += m_host->readAllStandardOutput();
    qsizetype fim;
    while ((fim = m_buffer.indexOf('\n')) >= 0) {
        tratarLinha(QString::fromUtf8(m_buffer.left(fim)));
        m_buffer.remove(0, fim + 1);
    }
}

bool Estacao::esperar(const std::function<bool()> &pronto, int ms)
{
    QElapsedTimer t;
    t.start();
    for (;;) {
        aplicarFalhas();
        // Tested before the host's state, so a condition already met counts even when the host has
        // just ended.
        if (pronto())
            return true;
        if (m_host->state() != QProcess::Running) {
            // Keeps the first reason. A filled falha also ends the loop in cicloDeTrabalho.
            if (m_relato.falha.isEmpty())
                m_relato.falha = QStringLiteral("the host ended (exit code %1)").arg(m_host->exitCode());
            return false;
        }
        const qint64 resta = ms - t.elapsed();
        if (resta <= 0)
            return false;
        // Waits in slices of at most 100 ms, so queued faults and the end of the host are noticed
        // during long waits.
        lerRelatos(int(std::min<qint64>(resta, 100)));
    }
}

// Sends one line and returns without waiting for its effect; callers follow it with esperar on a
// window or a confirmation. The wait below just pushes the line out, as this thread has no event
// loop.
bool Estacao::comando(const QString &linha)
{
    ++m_comandosEnviados;
    if (m_c.rastro)
        std::fprintf(stderr, "[%d %6.1f] > %s\n", m_indice, m_relogio.elapsed() / 1000.0, qPrintable(linha));
    const bool escrito = m_host->write((linha + u'\n').toUtf8()) > 0;
    m_host->waitForBytesWritten(2000);
    return escrito;
}

// The label goes to the reader simulator and not to the host, so it arrives there through the
// device's line as a scan would.
void Estacao::ler(const QString &etiqueta)
{
    if (m_c.rastro)
        std::fprintf(stderr, "[%d %6.1f] reader: %s\n", m_indice, m_relogio.elapsed() / 1000.0, qPrintable(etiqueta));
    m_leitor->write(QStringLiteral("label %1\n").arg(etiqueta).toLatin1());
    // This thread has no event loop: the pipe is written now or never.
    m_leitor->waitForBytesWritten(2000);
}

bool Estacao::caixaAberta() const
{
    // Before the first report the name is empty and would pass for a box; `vista` prevents that.
    return m_janela.vista && m_janela.nome != kLista && m_janela.nome != kEstacao;
}

// Answers the open box and waits until the window's name or text changes, which tells that the
// answer was taken. Another box may follow at once, so callers repeat this while caixaAberta
// holds.
QString Estacao::responderCaixa()
{
    const QString texto = m_janela.titulo + QStringLiteral(": ") + m_janela.texto;
    ++m_relato.caixas;
    if (!m_relato.textos.contains(texto) && m_relato.textos.size() < 40)
        m_relato.textos << texto;
    const QString antes = m_janela.nome + m_janela.texto;
    comando(kResposta);
    esperar([&] { return m_janela.nome + m_janela.texto != antes; }, 10000);
    return texto;
}

bool Estacao::abrirOrdem()
{
    // The order list opens first; the shift's order is the first it shows.
    if (!esperar([&] { return m_janela.nome == kLista || caixaAberta(); }, 60000) || m_janela.nome != kLista) {
        m_relato.falha = QStringLiteral("the order list did not open: ") + m_janela.titulo + u' ' + m_janela.texto;
        return false;
    }
    comando(QStringLiteral("click btnIniciar"));
    // Whatever the station says while it opens is answered.
    for (;;) {
        // A box may lead back to the list, so the loop waits again until a window other than the
        // list shows; it ends when that window is the station itself.
        if (!esperar([&] { return m_janela.nome != kLista; }, 60000)) {
            m_relato.falha = QStringLiteral("the station did not open");
            return false;
        }
        if (!caixaAberta())
            break;
        responderCaixa();
    }
    // A message may still come shortly after the station's window, so it gets 1.5 s to appear
    // before the mode is set.
    esperar([&] { return caixaAberta(); }, 1500);
    while (caixaAberta())
        responderCaixa();
    return garantirModo(LeitorEBalanca);
}

// The mode is remembered here and not read from the screen, so a mode changed by other means would
// go unnoticed.
bool Estacao::garantirModo(int modo)
{
    if (m_modo == modo)
        return true;
    comando(QStringLiteral("click cxRadioGroup1_%1").arg(modo));
    esperar([&] { return caixaAberta(); }, 600);
    while (caixaAberta())
        responderCaixa();
    m_modo = modo;
    // The product has to be entered again after a change of mode; that is why pesarNaBalanca calls
    // garantirModo before escolherProduto.
    m_produtoEscolhido = false;
    return true;
}

bool Estacao::escolherProduto()
{
    if (m_produtoEscolhido)
        return true;
    comando(QStringLiteral("key Ctrl+F3"));
    // Selects what the field holds, so the typed code replaces it instead of being added to it.
    comando(QStringLiteral("key Ctrl+A"));
    comando(QStringLiteral("type ") + m_c.produto);
    comando(QStringLiteral("key Return"));
    esperar([&] { return caixaAberta(); }, 800);
    while (caixaAberta())
        responderCaixa();
    m_produtoEscolhido = true;
    return true;
}

bool Estacao::pesarCaixa()
{
    if (m_pallet.empty())
        return false;
    garantirModo(LeitorEBalanca);
    const QString caixa = m_pallet.front();
    // An index and not an iterator: the vector may be reallocated as confirmations arrive.
    // Searching from here on ignores earlier weighings of the same label.
    const size_t antes = m_relato.confirmacoes.size();
    auto pesada = [&] {
        return std::any_of(m_relato.confirmacoes.begin() + qsizetype(antes), m_relato.confirmacoes.end(),
                           [&](const Confirmacao &c) { return c.etiqueta == caixa; });
    };
    ler(caixa);
    // A box also ends the wait, so pesada() is asked once more to tell a weighing from a refusal.
    if (esperar([&] { return pesada() || caixaAberta(); }, 30000) && pesada()) {
        m_pallet.pop_front();
        return true;
    }
    // Refused or not weighed in time (a fault): the box goes back to the end of the pallet.
    while (caixaAberta())
        responderCaixa();
    // A confirmation may arrive while boxes are being answered. This last second keeps a weighed
    // box from being put back; with A refused, the pallet A, B, C becomes B, C, A.
    esperar(pesada, 1000);
    m_pallet.pop_front();
    if (!pesada())
        m_pallet.push_back(caixa);
    return pesada();
}

// Weighs without a label, so a confirmation can't be matched by box: success is a growth of the
// list beyond `antes`.
bool Estacao::pesarNaBalanca(bool digitado)
{
    garantirModo(digitado ? Manual : Balanca);
    escolherProduto();
    const size_t antes = m_relato.confirmacoes.size();
    auto confirmou = [&] { return m_relato.confirmacoes.size() > antes; };
    if (digitado) {
        std::uniform_int_distribution<int> gramas(8000, 30000);
        comando(QStringLiteral("key F7"));
        comando(QStringLiteral("key Ctrl+A"));
        // Grams drawn from 8000 to 30000 are typed as kilograms with three decimals and a point:
        // 12345 becomes "12.345".
        comando(QStringLiteral("type ") + QString::number(gramas(m_sorte) / 1000.0, 'f', 3));
        comando(QStringLiteral("key F5"));
    } else if (!esperar([&] { return confirmou() || caixaAberta(); }, 2500) && !caixaAberta()) {
        // The weighing was not open yet: F1 opens it.
        comando(QStringLiteral("key F1"));
    }
    if (esperar([&] { return confirmou() || caixaAberta(); }, 15000) && confirmou())
        return true;
    while (caixaAberta())
        responderCaixa();
    // Counts a confirmation that came in while the boxes were answered.
    return esperar(confirmou, 500);
}

bool Estacao::estornar()
{
    comando(QStringLiteral("key F10"));
    if (!esperar([&] { return caixaAberta(); }, 10000))
        return false;
    const QString antes = m_janela.nome + m_janela.texto;
    // Tells the question from a message, such as a refusal to reverse, by its wording. The
    // question alone gets Yes and counts as a reversal.
    const bool pergunta = m_janela.texto.contains(QStringLiteral("estornar"));
    comando(pergunta ? kSim : kResposta);
    esperar([&] { return m_janela.nome + m_janela.texto != antes; }, 10000);
    if (pergunta)
        ++m_relato.estornos;
    esperar([&] { return caixaAberta(); }, 500);
    while (caixaAberta())
        responderCaixa();
    return pergunta;
}

// A box within 15 s counts as the refusal. The new confirmations are searched in either case, so a
// label that was weighed in spite of the box shows up in lidasIndevidas.
bool Estacao::lerRecusada()
{
    garantirModo(LeitorEBalanca);
    // A label no stock will ever hold: an expired or blocked demo box. (A box this station
    // weighed is no such label: another station's F10 may have put it back in stock.)
    const QStringList &candidatas = m_recusadas;
    if (candidatas.isEmpty())
        return false;
    const QString etiqueta = candidatas[qsizetype(m_sorte() % unsigned(candidatas.size()))];
    const size_t antes = m_relato.confirmacoes.size();
    ler(etiqueta);
    const bool recusou = esperar([&] { return caixaAberta(); }, 15000);
    if (recusou)
        responderCaixa();
    for (size_t i = antes; i < m_relato.confirmacoes.size(); ++i) {
        if (m_relato.confirmacoes[i].etiqueta == etiqueta)
            ++m_relato.lidasIndevidas;
    }
    if (recusou)
        ++m_relato.recusasEsperadas;
    return recusou;
}

void Estacao::cicloDeTrabalho()
{
    std::uniform_int_distribution<int> cem(0, 99), serie(1, 4);
    while (m_relogio.elapsed() < m_c.duracaoMs && m_relato.falha.isEmpty()) {
        // The draw from 0 to 99 gives 64% runs of pallet boxes, 16% runs on the scale, 8% typed
        // weights, 7% refused labels and 5% reversals. With an empty pallet the first share falls
        // to the scale: 30 then weighs there. Without a confirmation yet, 95 and above do nothing.
        const int sorteio = cem(m_sorte);
        if (sorteio < 64 && !m_pallet.empty()) {
            // The clock is looked at before each box, so a run of four doesn't go on long after
            // the shift's end.
            for (int i = serie(m_sorte); i > 0 && m_relogio.elapsed() < m_c.duracaoMs; --i)
                pesarCaixa();
        } else if (sorteio < 80) {
            for (int i = serie(m_sorte); i > 0 && m_relogio.elapsed() < m_c.duracaoMs; --i)
                pesarNaBalanca(false);
        } else if (sorteio < 88) {
            pesarNaBalanca(true);
        } else if (sorteio < 95) {
            lerRecusada();
        } else if (!m_relato.confirmacoes.empty()) {
            estornar();
        }
        while (caixaAberta())
            responderCaixa();
    }
}

} // namespace turno
