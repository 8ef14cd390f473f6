#pragma once
// One station of the simulated shift: the real host with the real module, offscreen, its own
// scale and reader (vordo_devsim on pseudo-terminals) and its own network label printer
// (vordo_impressorasim), driven by an operator through the host's operator mode.

#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <vector>

namespace turno {

struct Configuracao
{
    QString pasta;    // the shift's working folder
    QString binarios; // where vordo_devsim and vordo_impressorasim are
    QString host;     // desossa_host
    QString servidor; // host:port/database
    QString usuario, senha;
    QString terminal = QStringLiteral("DESOSSA01");
    double ordem = 1;
    QString produto = QStringLiteral("1001");
    qint64 duracaoMs = 60000;
    unsigned semente = 1;
    bool rastro = false; // every report and command on stderr
};

// What a station reported and did.
struct Confirmacao
{
    double id = 0;
    int numero = 0;
    QString etiqueta;
    double prontoMs = -1, commitMs = -1;
    qint64 quandoMs = 0; // when the station reported it (milliseconds since the epoch)
};

struct Relato
{
    int indice = 0;
    std::vector<Confirmacao> confirmacoes;
    int estornos = 0;         // reversals the operator confirmed
    int recusasEsperadas = 0; // labels refused as they had to be
    int recusasIndevidas = 0; // labels that should have been weighed
    int lidasIndevidas = 0;   // refused labels that were weighed all the same
    int caixas = 0;           // boxes or messages the operator answered
    QStringList textos;       // the distinct texts of those boxes
    QString falha;            // why the station stopped early ("" when it ran the shift)
    QString etiquetasArquivo; // the printer's file
};

class Estacao
{
public:
    Estacao(const Configuracao &c, int indice, QStringList pallet, QStringList recusadas);
    ~Estacao();

    // The whole shift of this station, on the calling thread.
    void trabalhar();
    const Relato &relato() const { return m_relato; }

    // Faults, from another thread: applied by the station's thread between two steps.
    void injetar(const QString &dispositivo, const QString &comando);

private:
    struct Janela
    {
        QString nome, titulo, texto;
        bool vista = false; // a window was reported
    };

    bool iniciar();
    void encerrar();
    bool abrirOrdem();
    void cicloDeTrabalho();
    bool pesarCaixa();
    bool pesarNaBalanca(bool digitado);
    bool estornar();
    bool lerRecusada();
    bool garantirModo(int modo);
    bool escolherProduto();

    // Reads the host's reports until `pronto` holds or `ms` pass; every report is taken in.
    bool esperar(const std::function<bool()> &pronto, int ms);
    void lerRelatos(int ms);
    void tratarLinha(const QString &linha);
    bool comando(const QString &linha);
    bool caixaAberta() const;
    void ler(const QString &etiqueta);
    QString responderCaixa();
    void aplicarFalhas();
    bool iniciarDispositivo(QProcess &p, const QStringList &args, const QString &log);

    Configuracao m_c;
    int m_indice;
    QString m_pasta;
    std::deque<QString> m_pallet;
    QStringList m_recusadas;
    std::mt19937 m_sorte;
    QElapsedTimer m_relogio;

    std::unique_ptr<QProcess> m_host, m_balanca, m_leitor, m_impressora;
    QByteArray m_buffer;
    Janela m_janela;
    int m_modo = -1;
    bool m_produtoEscolhido = false;
    int m_comandosEnviados = 0, m_comandosFeitos = 0;
    Relato m_relato;

    std::mutex m_falhasMutex;
    std::vector<std::pair<QString, QString>> m_falhas;
};

} // namespace turno
