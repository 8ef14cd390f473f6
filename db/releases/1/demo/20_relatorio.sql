-- Demo plant: the early shift of order 4 (closed by hand) weighed forequarters and ribs of
-- three carcass qualities, enough for a weighing report of more than one page.

UPDATE vordo_pcp.ordem_producao SET numero_certificado = 'CSI-2026/0412' WHERE id_ordem_producao = 4;

-- The two weighings already in the order keep no species or quality (an older terminal).
INSERT INTO vordo_pec.pesagem_desossa
       (id_ordem_producao, sequencial_produto, numero, peso, data_movimento, usuario, forma_entrada,
        nome_terminal, id_parametro_lote, id_endereco_almoxarifado, id_especie_gado, id_qualidade_carcaca,
        tara_carretilha, tara_carretilha_produto, tara_gancheira, tara_gancheira_produto)
SELECT 4,
       CASE WHEN n % 5 = 0 THEN 4 ELSE 1 END,
       n + 2,
       CASE WHEN n % 5 = 0 THEN 8 + (n * 37 % 60) / 10.0 ELSE 40 + (n * 37 % 150) / 10.0 END + (n % 7) * 0.125,
       least(current_date + time '01:10' + n * interval '10 seconds', localtimestamp(0)),
       'OPERADOR', 'B', 'DESOSSA01', 1, 1,
       1,
       1 + n % 3,
       3.300, 3.300, 0, 0
  FROM generate_series(1, 800) AS n;
