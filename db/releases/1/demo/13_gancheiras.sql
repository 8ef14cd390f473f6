-- Demo plant: hook racks.
--
-- Hook rack 2, assembled yesterday, carries the forequarter boxes 00010520 to 00010522 (lots
-- 520 to 522); its label is "G2". Reversing any of its weighings takes the whole rack back.
--
-- The forequarter boxes 00010530 to 00010532 (lots 530 to 532) hang loose: three of them go
-- on one rack at the scale, each label read into the summary before the rack is weighed.
-- Each box has its own packing tare, which the rack's tare share replaces while it is weighed.
INSERT INTO vordo_pcp.gancheira (id_gancheira, data_montagem, usuario_montagem)
VALUES (2, current_date - 1 + time '16:00', 'OPERADOR');

INSERT INTO vordo_pcp.lote_entrada
       (id_lote_entrada, sequencial_produto, numero_caixa, data_producao, peso, quantidade, tipo_embalagem,
        codigo_almoxarifado, id_endereco_almoxarifado, origem, data_etiqueta, data_validade, data_abate,
        id_parametro_lote, liberado, cancelado, expedido, tara_total, id_gancheira)
SELECT i, 1, to_char(10000 + i, 'FM00000000'), current_date - 1, 20 + (i % 10) * 0.25, 1, 1, 10, 1, 'P',
       current_date - 1 + time '14:00', current_date + 7, current_date - 1, 1, 1, 0, 0, 0.9,
       2
  FROM generate_series(520, 522) AS i
UNION ALL
SELECT i, 1, to_char(10000 + i, 'FM00000000'), current_date - 1, 20 + (i % 10) * 0.25, 1, 1, 10, 1, 'P',
       current_date - 1 + time '14:00', current_date + 7, current_date - 1, 1, 1, 0, 0, 0.9, NULL
  FROM generate_series(530, 532) AS i;
